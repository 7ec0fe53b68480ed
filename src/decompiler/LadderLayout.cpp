// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decompiler/LadderLayout.h"

#include "compiler/Diagnostics.h"
#include "compiler/LadderCompiler.h"
#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

namespace {

// Logic and boxes use the columns left of the coil column; anything wider is refused.
constexpr int LogicColumns = CoilColumn; // columns 0 to 6
constexpr int MarkerColumn = 4;          // where the editor puts boxes without conditions
constexpr int TableColumns = ColumnsPerRow;
// Far more values than any network of eight columns leaves on the logic stack.
constexpr std::size_t MaxStackValues = 64;

// A network's logic as the stack instructions build it: contacts, series and parallel branches.
struct Expr {
    // A contact is a leaf; Series items stand side by side, Parallel items one below another.
    enum class Type { Contact, Series, Parallel };
    Type type = Type::Contact;
    std::string operand;
    bool closed = false;
    std::vector<Expr> items;
};

// Cells across: a series adds its items' widths, a parallel group takes its widest branch;
// Series[A, Parallel[B, Series[C, D]]] is 1 + 2 = 3 wide.
int Width(const Expr& e) {
    int w = 0;
    switch (e.type) {
    case Expr::Type::Contact:
        return 1;
    case Expr::Type::Series:
        for (const Expr& item : e.items) {
            w += Width(item);
        }
        return w;
    case Expr::Type::Parallel:
        for (const Expr& item : e.items) {
            w = std::max(w, Width(item));
        }
        return w;
    }
    return w;
}

// Rows down, the mirror of Width: the same example is 2 rows high.
int Height(const Expr& e) {
    int h = 0;
    switch (e.type) {
    case Expr::Type::Contact:
        return 1;
    case Expr::Type::Series:
        for (const Expr& item : e.items) {
            h = std::max(h, Height(item));
        }
        return h;
    case Expr::Type::Parallel:
        for (const Expr& item : e.items) {
            h += Height(item);
        }
        return h;
    }
    return h;
}

// A lone contact or a series of contacts only; each input row of a box with several inputs must
// have this shape.
bool IsContactSeries(const Expr& e) {
    return e.type == Expr::Type::Contact ||
           (e.type == Expr::Type::Series &&
            std::all_of(e.items.begin(), e.items.end(),
                        [](const Expr& i) { return i.type == Expr::Type::Contact; }));
}

// Keeps groups flat: a is wrapped unless already of the type, and a series b is spliced in item by
// item, so RD A, AND B, AND C builds Series[A, B, C]. A parallel b stays one item, so OR.STK keeps
// a parallel operand as a nested group.
Expr Join(Expr::Type type, Expr a, Expr b) {
    if (a.type != type) {
        Expr joined;
        joined.type = type;
        joined.items.push_back(std::move(a));
        a = std::move(joined);
    }
    if (type == Expr::Type::Series && b.type == Expr::Type::Series) {
        for (Expr& item : b.items) {
            a.items.push_back(std::move(item));
        }
    } else {
        a.items.push_back(std::move(b));
    }
    return a;
}

// The number the editor stores with an operand: the value of a constant, the number after the
// letters of an address.
std::int16_t OperandNumber(std::string_view text) {
    // Skips the leading letters: for "R012.3" Atoi is given "012.3", for a constant "0100" the
    // whole text.
    std::size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) {
        ++i;
    }
    return static_cast<std::int16_t>(Atoi(text.substr(i)));
}

// Where candidate layouts are drawn: rows of eight cells that grow as they are written.
class Sketch {
public:
    std::vector<LadderRow> rows;

    // Touching a row creates it and every row above it, so At(r, 0) alone makes the sketch r + 1
    // rows tall; Finish and DrawBoxNetwork use it that way.
    LadderCell& At(int r, int c) {
        if (r >= static_cast<int>(rows.size())) {
            rows.resize(static_cast<std::size_t>(r) + 1);
        }
        return rows[static_cast<std::size_t>(r)][c];
    }
    void Line(int r, int c) { At(r, c).code = Element::Line; }
    void Link(int r, int c) { At(r, c).verticalLine = 1; }
    // An operand cell keeps its text and the number OperandNumber reads from it.
    void Text(int r, int c, std::string_view text) {
        LadderCell& cell = At(r, c);
        cell.SetOperand(text);
        cell.number = OperandNumber(text);
    }
};

// Layout choices tried in turn for logic that spans several rows.
struct Style {
    // A column of horizontal lines between two parallel groups that follow each other, so that
    // their vertical links do not meet.
    bool separateGroups = false;
    // Two empty rows below the logic, joined to it by a vertical link: a parallel segment of a
    // single branch is marked by a link on its right edge that leads into them.
    bool tail = false;
    // Whether such a segment carries the link on its own right edge, or leaves the marking to a
    // link in the last logic column.
    bool groupLink = true;
    // Draws that marking link in the last logic column, or just left of a box.
    bool edgeLink = false;
    // Whether a branch narrower than its group has its padding lines before a parallel group
    // that ends it, so that the two groups share their right edge.
    bool alignRight = false;
    // An empty row above every later branch of a parallel group, crossed by its vertical links.
    bool gapRows = false;

    // Logic with a single-branch group may need any style; other logic is tried only with styles
    // that add no tail or edge link and keep group links, since those options only mark
    // single-branch segments. Of the 64 styles, 8 remain for it: the combinations of
    // separateGroups, alignRight and gapRows.
    bool WantedFor(bool single) const { return single || (!tail && groupLink && !edgeLink); }
};

// Searches the whole tree: a parallel group of one branch anywhere counts.
bool HasSingleBranch(const Expr& e) {
    if (e.type == Expr::Type::Parallel && e.items.size() == 1) {
        return true;
    }
    return std::any_of(e.items.begin(), e.items.end(), HasSingleBranch);
}

// Like Width, but separateGroups adds a column between two parallel groups next to each other in a
// series: groups of width 2 and 1 give 4 rather than 3.
int StyledWidth(const Expr& e, const Style& style) {
    if (e.type == Expr::Type::Contact) {
        return 1;
    }
    int w = 0;
    const Expr* previous = nullptr;
    for (const Expr& item : e.items) {
        const int iw = StyledWidth(item, style);
        if (e.type == Expr::Type::Series) {
            if (style.separateGroups && previous != nullptr &&
                previous->type == Expr::Type::Parallel && item.type == Expr::Type::Parallel) {
                ++w;
            }
            w += iw;
        } else {
            w = std::max(w, iw);
        }
        previous = &item;
    }
    return w;
}

// gapRows adds a row before every later branch: three one-row branches take 1, then 3, then 5
// rows.
int StyledHeight(const Expr& e, const Style& style) {
    int h = 0;
    switch (e.type) {
    case Expr::Type::Contact:
        return 1;
    case Expr::Type::Series:
        for (const Expr& item : e.items) {
            h = std::max(h, StyledHeight(item, style));
        }
        return h;
    case Expr::Type::Parallel:
        for (const Expr& item : e.items) {
            h += StyledHeight(item, style) + (style.gapRows && h > 0 ? 1 : 0);
        }
        return h;
    }
    return h;
}

// Draws e with its top left cell at (r, c); returns its width. A series given pad puts that many
// horizontal lines before its last item when that is a parallel group and the style aligns
// groups to the right, and after its last item otherwise.
int Place(Sketch& s, const Expr& e, int r, int c, const Style& style, int pad = 0) {
    switch (e.type) {
    case Expr::Type::Contact: {
        LadderCell& cell = s.At(r, c);
        // Whether the contact is drawn closed comes from the .NOT form of its relay.
        cell.code = e.closed ? Element::ClosedContact : Element::OpenContact;
        s.Text(r, c, e.operand);
        return 1;
    }
    case Expr::Type::Series: {
        int x = c;
        const Expr* previous = nullptr;
        for (const Expr& item : e.items) {
            if (style.separateGroups && previous != nullptr &&
                previous->type == Expr::Type::Parallel && item.type == Expr::Type::Parallel) {
                // The separating column is a horizontal line on the series' top row.
                s.Line(r, x++);
            }
            if (&item == &e.items.back() && style.alignRight && item.type == Expr::Type::Parallel) {
                // With alignRight the padding goes before a closing parallel group, so its right
                // edge meets the enclosing group's; pad is used up here and the loop after the
                // items adds nothing.
                for (; pad > 0; --pad) {
                    s.Line(r, x++);
                }
            }
            x += Place(s, item, r, x, style);
            previous = &item;
        }
        // Otherwise the padding follows the last item.
        for (; pad > 0; --pad) {
            s.Line(r, x++);
        }
        return x - c;
    }
    case Expr::Type::Parallel: {
        // Every branch is padded to the group's styled width, so all branches end in the same
        // column.
        const int w = StyledWidth(e, style);
        int y = r;
        int lastTop = r;
        for (const Expr& branch : e.items) {
            // gapRows leaves an empty row above each branch after the first.
            if (style.gapRows && y > r) {
                ++y;
            }
            lastTop = y;
            const int bw = StyledWidth(branch, style);
            if (branch.type == Expr::Type::Series) {
                // A series branch is padded inside Place by the width difference, which lets
                // alignRight choose where the lines go.
                Place(s, branch, y, c, style, w - bw);
            } else {
                Place(s, branch, y, c, style);
                // Other branches are padded with lines after them.
                for (int x = c + bw; x < c + w; ++x) {
                    s.Line(y, x);
                }
            }
            // The next branch starts below this one's full styled height.
            y += StyledHeight(branch, style);
        }
        // Links run from the group's top row down to the row above the last branch's top, on the
        // right edge and, away from column 0, just left of the group, joining the branches at both
        // ends.
        for (int row = r; row < lastTop; ++row) {
            s.Link(row, c + w - 1);
            if (c > 0) {
                s.Link(row, c - 1);
            }
        }
        // A single branch is a segment of its own: links on both its edges cut it out of the
        // row.
        if (e.items.size() == 1 && style.groupLink) {
            s.Link(r, c + w - 1);
            if (c > 0) {
                s.Link(r, c - 1);
            }
        }
        return w;
    }
    }
    return 0;
}

// An output line from WRT or WRT.NOT and its operand.
struct Coil {
    bool inverted = false;
    std::string operand;
};

// One network as the instruction stream gives it.
struct Network {
    int origin = 0;               // of its first line
    std::vector<Expr> conditions; // the logic stack before its box or coils
    // Null for a network made of coils only.
    const FunctionInfo* box = nullptr;
    // The box line's words after the mnemonic, in order.
    std::vector<std::string> parameters;
    std::vector<Coil> coils;
    std::vector<std::string> table; // CODT values
    std::vector<std::string> lines; // its instruction-list lines, normalised
};

// Splits at single blanks, which NormaliseLine guarantees; the first word is the mnemonic.
std::vector<std::string> Words(std::string_view normalised) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < normalised.size()) {
        const std::size_t blank = normalised.find(' ', i);
        const std::size_t end = blank == std::string_view::npos ? normalised.size() : blank;
        words.emplace_back(normalised.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// None has no entry in RelayWords.
enum class Relay { None, Read, And, Or, AndStack, OrStack, Write, ReadStack };

struct RelayWord {
    std::string_view mnemonic;
    Relay relay;
    bool negated;
};

// Mnemonics match exactly after normalising, so "rd.not" finds RD.NOT once uppercased.
constexpr std::array<RelayWord, 12> RelayWords{{
    {"RD", Relay::Read, false},
    {"RD.NOT", Relay::Read, true},
    {"AND", Relay::And, false},
    {"AND.NOT", Relay::And, true},
    {"OR", Relay::Or, false},
    {"OR.NOT", Relay::Or, true},
    {"AND.STK", Relay::AndStack, false},
    {"OR.STK", Relay::OrStack, false},
    {"WRT", Relay::Write, false},
    {"WRT.NOT", Relay::Write, true},
    {"RD.STK", Relay::ReadStack, false},
    {"RD.NOT.STK", Relay::ReadStack, true},
}};

// A linear search of the function table by mnemonic; nullptr when no box has the name.
const FunctionInfo* BoxNamed(std::string_view name) {
    for (const FunctionInfo& f : FunctionTable) {
        if (f.mnemonic == name) {
            return &f;
        }
    }
    return nullptr;
}

class Layout {
public:
    // lines is a view over the caller's lines, which must outlive Run; place tells refusals
    // whether at is a step or a line number.
    Layout(std::span<const InstructionLine> input, DecompileRefusal::Place place,
           LadderCompiler& converter)
        : lines(input), origin(place), compiler(converter) {}

    std::variant<std::unique_ptr<LadderProgram>, DecompileRefusal> Run() {
        if (!Split()) {
            return refusal;
        }
        auto program = std::make_unique<LadderProgram>();
        int row = 0;
        // Networks are drawn in input order and stacked downward with no rows between them.
        for (const Network& network : networks) {
            std::optional<Sketch> drawn = Draw(network);
            if (!drawn) {
                return refusal;
            }
            const int n = static_cast<int>(drawn->rows.size());
            // The editor keeps an empty row below the last network.
            if (row + n + 1 > LadderProgram::MaxRows) {
                Refuse(network.origin, "the ladder needs more than 2600 rows");
                return refusal;
            }
            for (int i = 0; i < n; ++i) {
                program->Row(row + i) = drawn->rows[static_cast<std::size_t>(i)];
            }
            row += n;
        }
        // The empty row below the last network; rowCount includes it.
        program->Row(row) = LadderRow{};
        program->rowCount = static_cast<std::int16_t>(row + 1);
        return program;
    }

private:
    // Each refusal overwrites the one before; Run returns whichever stands when it stops.
    void Refuse(int at, std::string reason) { refusal = {origin, at, std::move(reason)}; }

    // Cuts the lines into networks and builds each network's logic from its stack instructions.
    bool Split() {
        // stack holds the logic values read since the last box or coil; stackOrigin is where its
        // first value was read.
        std::vector<Expr> stack;
        int stackOrigin = 0;
        int open = -1;          // the network that still takes coils
        bool tableOpen = false; // CODT lines may follow
        for (const InstructionLine& line : lines) {
            const std::string normalised = NormaliseLine(line.text);
            if (normalised.empty()) {
                continue;
            }
            const std::vector<std::string> words = Words(normalised);
            const std::string& mnemonic = words[0];
            const std::string operand = words.size() > 1 ? words[1] : std::string();
            const auto relay =
                std::find_if(RelayWords.begin(), RelayWords.end(),
                             [&](const RelayWord& w) { return w.mnemonic == mnemonic; });
            if (relay != RelayWords.end()) {
                // Any relay but a coil begins new logic, so later coils cannot join the previous
                // network and later CODT lines cannot join its table.
                if (relay->relay != Relay::Write) {
                    open = -1;
                    tableOpen = false;
                }
                if (!ReadRelay(*relay, operand, line.origin, normalised, stack, stackOrigin,
                               open)) {
                    return false;
                }
                continue;
            }
            if (mnemonic == "CODT") {
                // CODT lines attach to the last network only while it is a COD box not yet
                // followed by other logic.
                if (!tableOpen) {
                    Refuse(line.origin, "a CODT line without its COD box");
                    return false;
                }
                // Every word after CODT is one table value.
                for (std::size_t i = 1; i < words.size(); ++i) {
                    networks.back().table.push_back(words[i]);
                }
                networks.back().lines.push_back(normalised);
                // A coil after table lines no longer joins the COD network.
                open = -1;
                continue;
            }
            const FunctionInfo* box = BoxNamed(mnemonic);
            // Names of the CODT kind are not boxes of their own.
            if (box == nullptr || box->kind == Kind::CODT) {
                Refuse(line.origin, "'" + mnemonic + "' is not an instruction");
                return false;
            }
            Network network;
            // A box without conditions starts at its own line; otherwise at its first logic line.
            network.origin = stack.empty() ? line.origin : stackOrigin;
            // The whole stack becomes the box's conditions, one value per input row; clear follows
            // the move because a moved-from vector is left in an unspecified state.
            network.conditions = std::move(stack);
            stack.clear();
            network.box = box;
            network.parameters.assign(words.begin() + 1, words.end());
            // The logic lines read for this network come before the box line, in the order read.
            network.lines = std::move(pending);
            pending.clear();
            network.lines.push_back(normalised);
            networks.push_back(std::move(network));
            const ElementCode head = CellCode(box->kind, 0, 0);
            // Only boxes whose head cell has an output take the coils that follow.
            open = LadderCompiler::HasOutput(head) ? static_cast<int>(networks.size()) - 1 : -1;
            tableOpen = box->kind == Kind::COD;
        }
        // Logic read after the last box or coil has nothing to drive.
        if (!stack.empty()) {
            Refuse(stackOrigin, "logic that drives no coil or box");
            return false;
        }
        // Checked once all lines are read, because coils for a box may follow it on any later line
        // before new logic.
        for (const Network& network : networks) {
            if (network.box != nullptr &&
                LadderCompiler::HasOutput(CellCode(network.box->kind, 0, 0)) &&
                network.coils.empty()) {
                Refuse(network.origin, std::string(network.box->mnemonic) + " drives no coil");
                return false;
            }
        }
        return true;
    }

    bool ReadRelay(const RelayWord& word, const std::string& operand, int at,
                   const std::string& normalised, std::vector<Expr>& stack, int& stackOrigin,
                   int& open) {
        // Shared refusal for an instruction that finds too few values on the stack.
        const auto unbalanced = [&] {
            Refuse(at, "the logic stack does not balance: " + std::string(word.mnemonic) +
                           " finds too few values on it");
            return false;
        };
        // Built for every relay; only reads, ANDs and ORs use it.
        Expr contact;
        contact.operand = operand;
        contact.closed = word.negated;
        switch (word.relay) {
        // Stack reads have no ladder layout.
        case Relay::ReadStack:
            Refuse(at, std::string(word.mnemonic) + " has no place in a ladder");
            return false;
        case Relay::Read:
            // The first value read marks where the network starts.
            if (stack.empty()) {
                stackOrigin = at;
            }
            if (stack.size() >= MaxStackValues) {
                Refuse(at, "the logic stack does not balance: more than " +
                               std::to_string(MaxStackValues) + " values on it");
                return false;
            }
            stack.push_back(std::move(contact));
            break;
        case Relay::And:
        case Relay::Or:
            if (stack.empty()) {
                return unbalanced();
            }
            // AND puts the contact in series with the top value, OR in parallel: RD A, OR B gives
            // Parallel[A, B].
            stack.back() =
                Join(word.relay == Relay::And ? Expr::Type::Series : Expr::Type::Parallel,
                     std::move(stack.back()), std::move(contact));
            break;
        case Relay::AndStack:
        case Relay::OrStack: {
            if (stack.size() < 2) {
                return unbalanced();
            }
            // b is the later value; the value below it receives it.
            Expr b = std::move(stack.back());
            stack.pop_back();
            if (word.relay == Relay::AndStack && b.type != Expr::Type::Parallel) {
                // A series joined by AND.STK stands in a parallel segment of a single branch.
                Expr group;
                group.type = Expr::Type::Parallel;
                group.items.push_back(std::move(b));
                b = std::move(group);
            }
            // RD A, RD B, AND C, AND.STK gives Series[A, Parallel[Series[B, C]]], three columns
            // wide.
            stack.back() =
                Join(word.relay == Relay::AndStack ? Expr::Type::Series : Expr::Type::Parallel,
                     std::move(stack.back()), std::move(b));
            break;
        }
        case Relay::Write: {
            Coil coil{word.negated, operand};
            // Logic on the stack starts a new coil network, and it must be exactly one value.
            if (!stack.empty()) {
                if (stack.size() != 1) {
                    Refuse(stackOrigin,
                           "the logic stack does not balance: " + std::to_string(stack.size()) +
                               " values before the coil, which takes one");
                    return false;
                }
                Network network;
                network.origin = stackOrigin;
                network.conditions = std::move(stack);
                stack.clear();
                // The network takes the logic lines read since the last box or coil.
                network.lines = std::move(pending);
                pending.clear();
                networks.push_back(std::move(network));
                open = static_cast<int>(networks.size()) - 1;
            } else if (open < 0) {
                Refuse(at, "a coil without a condition");
                return false;
            }
            Network& owner = networks[static_cast<std::size_t>(open)];
            owner.coils.push_back(std::move(coil));
            // Coil lines follow the network's logic or box lines.
            owner.lines.push_back(normalised);
            return true;
        }
        case Relay::None:
            break;
        }
        // Logic wider than the grid has no layout, and stopping here keeps the logic shallow.
        if (!stack.empty() && Width(stack.back()) > LogicColumns) {
            Refuse(stackOrigin, "a network wider than seven contacts");
            return false;
        }
        // Only logic lines wait in pending; the next box or coil network takes them.
        pending.push_back(normalised);
        return true;
    }

    // The network's rows, or nothing after a refusal.
    std::optional<Sketch> Draw(const Network& network) {
        // Networks started by a WRT have no box.
        if (network.box == nullptr) {
            return DrawCoilNetwork(network);
        }
        return DrawBoxNetwork(network);
    }

    // Coil i goes on row i; a link in the column before the coils, on the row above, ties it to
    // the previous coil.
    void DrawCoils(Sketch& s, const Network& network) {
        for (std::size_t i = 0; i < network.coils.size(); ++i) {
            const int r = static_cast<int>(i);
            LadderCell& cell = s.At(r, CoilColumn);
            cell.code = network.coils[i].inverted ? Element::InvertedCoil : Element::Coil;
            s.Text(r, CoilColumn, network.coils[i].operand);
            if (r > 0) {
                s.Link(r - 1, CoilColumn - 1);
            }
        }
    }

    // Candidate styles for logic of several rows, the plainest first.
    static constexpr std::array<Style, 64> Styles = [] {
        // Each index bit sets one option, groupLink inverted so index 0 is the plainest style: bit
        // 0 separateGroups, 1 tail, 2 clears groupLink, 3 edgeLink, 4 alignRight, 5 gapRows.
        std::array<Style, 64> styles{};
        for (std::size_t i = 0; i < styles.size(); ++i) {
            styles[i] = {(i & 1) != 0, (i & 2) != 0,  (i & 4) == 0,
                         (i & 8) != 0, (i & 16) != 0, (i & 32) != 0};
        }
        return styles;
    }();

    // Finishes a candidate: without a tail it is tried as it stands; with one, two empty rows
    // are added below the logic of the given height and joined to it by vertical links in one
    // column left of the given width, each column tried in turn from the right.
    std::optional<Sketch> Finish(const Sketch& drawn, const Style& style, int height, int width,
                                 bool verify, const Network& network) {
        // Without a tail, an unverified candidate is accepted as drawn.
        if (!style.tail) {
            if (!verify || Verify(drawn, network)) {
                return drawn;
            }
            return std::nullopt;
        }
        // With a tail the candidate is always verified, one link column at a time: width 7 tries
        // columns 6, 5, down to 0.
        for (int c = width - 1; c >= 0; --c) {
            Sketch s = drawn;
            // Grows the sketch to height + 2 rows, the two empty tail rows.
            s.At(height + 1, 0);
            // With height 1 only the first tail row gets the link.
            if (height > 1) {
                s.Link(height - 1, c);
            }
            s.Link(height, c);
            if (Verify(s, network)) {
                return s;
            }
        }
        return std::nullopt;
    }

    std::optional<Sketch> DrawCoilNetwork(const Network& network) {
        // Coil networks are built from exactly one stack value.
        const Expr& logic = network.conditions.front();
        const bool single = HasSingleBranch(logic);
        // Only multi-row logic or several coils are checked by conversion; one row of contacts
        // with one coil is taken as first drawn.
        const bool multiRow = single || Height(logic) > 1 || network.coils.size() > 1;
        for (const Style& style : Styles) {
            const int w = StyledWidth(logic, style);
            // Styles are tried in index order; the first that passes Finish wins.
            if (w > LogicColumns || !style.WantedFor(single)) {
                continue;
            }
            Sketch s;
            Place(s, logic, 0, 0, style);
            // Lines carry row 0 from the logic's end to the coil column.
            for (int c = w; c < LogicColumns; ++c) {
                s.Line(0, c);
            }
            if (style.edgeLink) {
                s.Link(0, LogicColumns - 1);
            }
            DrawCoils(s, network);
            const int height =
                std::max(StyledHeight(logic, style), static_cast<int>(network.coils.size()));
            if (auto done = Finish(s, style, height, LogicColumns, multiRow, network)) {
                return done;
            }
        }
        // The unstyled width tells logic too wide for any style from logic no style reproduces.
        return Fail(network, Width(logic) > LogicColumns ? "a network wider than seven contacts"
                                                         : "no layout found");
    }

    std::optional<Sketch> DrawBoxNetwork(const Network& network) {
        const FunctionInfo& box = *network.box;
        const ElementCode head = CellCode(box.kind, 0, 0);
        // Boxes that need a condition take one stack value per input row, at least one; the others
        // take none.
        const bool conditions = LadderCompiler::NeedsCondition(head);
        const std::size_t wanted =
            conditions ? static_cast<std::size_t>(std::max(box.inputRows, 1)) : 0;
        if (network.conditions.size() != wanted) {
            return Fail(network, "the logic stack does not balance: " +
                                     std::to_string(network.conditions.size()) + " values before " +
                                     std::string(box.mnemonic) + ", which takes " +
                                     std::to_string(wanted));
        }
        // With several input rows each row must be a plain contact series.
        if (wanted > 1 &&
            !std::all_of(network.conditions.begin(), network.conditions.end(), IsContactSeries)) {
            return Fail(network, "no layout found");
        }
        const bool single = wanted == 1 && HasSingleBranch(network.conditions.front());
        // Only single-input boxes are checked by conversion; others are accepted as drawn unless
        // the style adds a tail.
        const bool multiRow = wanted == 1 && (single || Height(network.conditions.front()) > 1 ||
                                              network.coils.size() > 1);
        bool fits = false;
        for (const Style& style : Styles) {
            if (!style.WantedFor(single)) {
                continue;
            }
            // Without conditions the box sits at MarkerColumn, moved left when it would reach the
            // coil column: with columns 0 to 6, a box 4 wide starts at 3.
            int column = MarkerColumn;
            if (conditions) {
                // With conditions the box starts right after the widest condition, never in column
                // 0.
                column = 1;
                for (const Expr& e : network.conditions) {
                    column = std::max(column, StyledWidth(e, style));
                }
            } else if (column + box.width > LogicColumns) {
                column = LogicColumns - box.width;
            }
            // A box that still reaches the coil column does not fit with this style.
            if (column + box.width > LogicColumns) {
                continue;
            }
            // Records that some style fitted, which chooses the refusal's reason.
            fits = true;
            Sketch s;
            int rows = box.height;
            if (conditions) {
                for (std::size_t i = 0; i < network.conditions.size(); ++i) {
                    const int r = static_cast<int>(i);
                    const int w = Place(s, network.conditions[i], r, 0, style);
                    for (int c = w; c < column; ++c) {
                        s.Line(r, c);
                    }
                    // A condition may span more rows than the box.
                    rows = std::max(rows, r + StyledHeight(network.conditions[i], style));
                }
            } else {
                for (int c = 0; c < column; ++c) {
                    s.Line(0, c);
                }
            }
            // Condition rows below a box taller than one row end the search for every style.
            if (rows > box.height && box.height > 1) {
                return Fail(network, "no layout found");
            }
            for (int i = 0; i < box.height; ++i) {
                for (int j = 0; j < box.width; ++j) {
                    // Each box cell gets its own code by row and column within the box.
                    s.At(i, column + j).code = CellCode(box.kind, i, j);
                }
            }
            s.At(0, column).SetOperand(box.mnemonic);
            // Parameters fill the cells right of the head on the box's top row, one per cell; any
            // beyond the box's width are not drawn.
            for (int j = 1; j < box.width; ++j) {
                const std::size_t k = static_cast<std::size_t>(j - 1);
                if (k < network.parameters.size()) {
                    s.Text(0, column + j, network.parameters[k]);
                }
            }
            // Row 0 is lined from the box's right edge to the row's end.
            for (int c = column + box.width; c < ColumnsPerRow; ++c) {
                s.Line(0, c);
            }
            // Each coil needs a row of its own beside the logic or box.
            if (static_cast<int>(network.coils.size()) > std::max(rows, 1)) {
                return Fail(network, "no layout found");
            }
            DrawCoils(s, network);
            // Makes the sketch span every box and condition row before the table is added below.
            s.At(rows - 1, 0);
            if (style.edgeLink) {
                s.Link(0, column - 1);
            }
            // Tail rows under a box taller than one row are not tried.
            if (style.tail && box.height > 1) {
                continue;
            }
            // The table rows go below everything drawn so far.
            DrawTable(s, network);
            if (auto done = Finish(s, style, rows, column, multiRow, network)) {
                return done;
            }
        }
        return Fail(network, fits ? "no layout found" : "a network wider than seven contacts");
    }

    void DrawTable(Sketch& s, const Network& network) {
        if (network.box->kind != Kind::COD || network.table.empty()) {
            return;
        }
        // Table rows start after the last row in use.
        const int first = static_cast<int>(s.rows.size());
        const int tableRows =
            static_cast<int>((network.table.size() + TableColumns - 1) / TableColumns);
        for (int i = 0; i < tableRows * TableColumns; ++i) {
            const int r = first + i / TableColumns;
            const int c = i % TableColumns;
            LadderCell& cell = s.At(r, c);
            // Each table cell carries its row within the table and the table's height.
            cell.code = CellCode(Kind::CODT, i / TableColumns, c);
            cell.tableRows = tableRows;
            const std::size_t k = static_cast<std::size_t>(i);
            // Cells beyond the values get "00000": 10 values in rows of eight fill 16 cells, the
            // last 6 with zeros.
            s.Text(r, c, k < network.table.size() ? network.table[k] : "00000");
        }
    }

    std::optional<Sketch> Fail(const Network& network, std::string reason) {
        // A network the compiler refuses whatever its layout says why.
        Refuse(network.origin, checkFailure.empty() ? std::move(reason) : checkFailure);
        // Cleared so the next network's reason is its own.
        checkFailure.clear();
        return std::nullopt;
    }

    // Whether the network alone, closed by END1 and END2, gives its own instruction lines.
    bool Verify(const Sketch& s, const Network& network) {
        // One scratch program is reused for every check; rows from earlier checks may remain
        // beyond rowCount.
        if (!scratch) {
            scratch = std::make_unique<LadderProgram>();
        }
        const int n = static_cast<int>(s.rows.size());
        // The network and its two end rows must fit the program.
        if (n + 2 > LadderProgram::MaxRows) {
            return false;
        }
        for (int i = 0; i < n; ++i) {
            scratch->Row(i) = s.rows[static_cast<std::size_t>(i)];
        }
        for (const int kind : {Kind::END1, Kind::END2}) {
            // END1 goes on the row after the network, END2 on the next.
            LadderRow& row = scratch->Row(n + (kind == Kind::END1 ? 0 : 1));
            row = LadderRow{};
            for (int c = 0; c < ColumnsPerRow; ++c) {
                row[c].code = Element::Line;
            }
            row[MarkerColumn].code = CellCode(kind, 0, 0);
            row[MarkerColumn].SetOperand(kind == Kind::END1 ? "END1" : "END2");
        }
        scratch->rowCount = static_cast<std::int16_t>(n + 2);
        // Only a failed check is kept as a reason; other results go on to the line comparison.
        if (compiler.Convert(*scratch) == ConvertResult::CheckFailed) {
            checkFailure = "the ladder does not convert: " + compiler.ReportLine();
            return false;
        }
        const std::vector<std::string>& made = compiler.Lines();
        // The conversion must give exactly the network's lines plus the END1 and END2 lines.
        if (made.size() != network.lines.size() + 2) {
            return false;
        }
        for (std::size_t i = 0; i < network.lines.size(); ++i) {
            // Each made line is compared, in order, after stripping its row suffix and
            // normalising.
            if (NormaliseLine(RowSuffix::Strip(made[i])) != network.lines[i]) {
                return false;
            }
        }
        return true;
    }

    // A view of the caller's lines, read by Split.
    std::span<const InstructionLine> lines;
    DecompileRefusal::Place origin;
    LadderCompiler& compiler;
    std::vector<Network> networks;
    std::vector<std::string> pending; // the logic lines of the network being read
    // Created on the first Verify and reused across networks.
    std::unique_ptr<LadderProgram> scratch;
    // The compiler's report from the last failed check, which Fail uses in place of its own
    // reason.
    std::string checkFailure;
    DecompileRefusal refusal;
};

} // namespace

// Runs of blanks, tabs, CR and LF become one blank, leading and trailing ones vanish, and ASCII
// lowercase is uppercased: "  rd   x000.1\r" gives "RD X000.1".
std::string NormaliseLine(std::string_view line) {
    std::string out;
    bool blank = false;
    for (const char ch : line) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            // A blank is pending only after some text, so leading blanks vanish; one at the end is
            // never written.
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return out;
}

std::variant<std::unique_ptr<LadderProgram>, DecompileRefusal>
LayOutLadder(std::span<const InstructionLine> lines, DecompileRefusal::Place origin,
             LadderCompiler& compiler) {
    // Each call lays out with a fresh Layout; the compiler is left holding the result of the last
    // check.
    return Layout(lines, origin, compiler).Run();
}

} // namespace velmora
