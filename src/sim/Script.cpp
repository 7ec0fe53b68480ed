// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Script.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace velmora::sim {

namespace {

// ASCII tests that do not depend on the locale. Newline is not a blank because ForEachLine splits
// lines on it first.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// Lowers only A to Z, leaving every other byte unchanged.
char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Keywords, option names, verbs and time suffixes are compared through this, so they are
// case-insensitive.
std::string Lowered(std::string_view text) {
    std::string lower;
    for (char ch : text) {
        lower += Lower(ch);
    }
    return lower;
}

// A word quoted in a message, cut short so that a line of junk stays one readable line.
std::string Quoted(std::string_view text) {
    // Keeps the first 40 characters, shows control bytes and DEL as '?', and marks a cut with an
    // ellipsis. A 50-character word shows its first 40 followed by ...'.
    constexpr std::size_t Longest = 40;
    std::string shown(text.substr(0, Longest));
    for (char& ch : shown) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            ch = '?';
        }
    }
    return "'" + shown + (text.size() > Longest ? "...'" : "'");
}

// Thrown by the parsing helpers and caught in ForEachLine, which pairs the message with the line
// number.
struct Failure {
    std::string message;
};

// The words of a line, blanks between them; the comment is gone.
std::vector<std::string_view> Words(std::string_view line) {
    // Everything from the first '#' on is dropped, even inside a word, so X0=1#on reads as X0=1.
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        // Trailing blanks leave start equal to i, so no empty word is pushed.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Digits, or 0x and hexadecimal digits, up to highest.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t highest) {
    // A 0x prefix counts only with a character after it: 0x alone stays decimal and fails on the
    // x. Once the running value passes highest, parsing stops and returns highest + 1, so callers
    // see an out-of-range value. Number("300", 255) returns 256 at the third digit.
    std::uint64_t value = 0;
    unsigned radix = 10;
    if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') {
        radix = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (char ch : text) {
        const char lower = Lower(ch);
        unsigned digit = 0;
        if (IsDigit(ch)) {
            digit = static_cast<unsigned>(ch - '0');
        } else if (radix == 16 && lower >= 'a' && lower <= 'f') {
            digit = static_cast<unsigned>(lower - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * radix + digit;
        if (value > highest) {
            return highest + 1;
        }
    }
    return value;
}

// MaxScriptMs in whole seconds, for messages.
std::string Longest() { return std::to_string(MaxScriptMs / 1000) + "s"; }

std::uint64_t Time(std::string_view text) {
    // The suffix is matched in any case, with ms tried before s because ms also ends in s. Digits
    // must be plain decimal, so 0x forms are refused. 2s gives 2000 and 250ms gives 250.
    const std::string lower = Lowered(text);
    std::string_view digits = lower;
    std::uint64_t scale = 1;
    if (digits.ends_with("ms")) {
        digits.remove_suffix(2);
    } else if (digits.ends_with("s")) {
        digits.remove_suffix(1);
        scale = 1000;
    } else {
        throw Failure{"bad time " + Quoted(text) + ": an integer followed by ms or s"};
    }
    const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);
    const std::optional<std::uint64_t> value =
        allDigits ? Number(digits, MaxScriptMs) : std::nullopt;
    if (!value) {
        throw Failure{"bad time " + Quoted(text) + ": an integer followed by ms or s"};
    }
    // The number alone is capped by Number; this also refuses it when seconds push it past the
    // longest run.
    if (*value * scale > MaxScriptMs) {
        throw Failure{"time " + Quoted(text) + " is beyond the longest run, " + Longest()};
    }
    return *value * scale;
}

Addr Address(std::string_view text) {
    const std::optional<Addr> addr = ParseAddr(text);
    if (!addr) {
        throw Failure{"bad address " + Quoted(text)};
    }
    return *addr;
}

// Parses any address, then insists on a bit address; statement names the caller in the message.
Addr Bit(std::string_view text, std::string_view statement) {
    const Addr addr = Address(text);
    if (!addr.IsBit()) {
        throw Failure{std::string(statement) + " takes a bit address, not " + Quoted(text)};
    }
    return addr;
}

// The text is read as up to 32 bits, then bounded by the largest value the address holds.
std::uint32_t Value(std::string_view text, Addr addr) {
    const std::optional<std::uint64_t> value = Number(text, 0xFFFFFFFFu);
    if (!value) {
        throw Failure{"bad value " + Quoted(text) + ": decimal, or hexadecimal after 0x"};
    }
    if (*value > MaxValue(addr)) {
        throw Failure{"value " + Quoted(text) + " does not fit " + FormatAddr(addr) + " (0 to " +
                      std::to_string(MaxValue(addr)) + ")"};
    }
    return static_cast<std::uint32_t>(*value);
}

// ADDR=VALUE, blanks around '=' allowed: the words joined.
std::pair<Addr, std::uint32_t> Assigned(const std::vector<std::string_view>& words,
                                        std::size_t from, std::string_view statement) {
    // The split is at the first '='. The address is parsed first because the value's bound depends
    // on it.
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i) {
        joined += words[i];
    }
    const std::size_t equals = joined.find('=');
    if (equals == std::string::npos) {
        throw Failure{std::string(statement) + " takes ADDR=VALUE"};
    }
    const Addr addr = Address(std::string_view(joined).substr(0, equals));
    return {addr, Value(std::string_view(joined).substr(equals + 1), addr)};
}

// The count includes the statement's keyword; end TIME is exactly 2 words.
void Expect(std::size_t count, const std::vector<std::string_view>& words, const char* form) {
    if (words.size() != count) {
        throw Failure{std::string("expected '") + form + "'"};
    }
}

// Rounds ms up to a whole tick: 0 gives tick 0, and every ms from 1 to TickMs gives tick 1. The
// result is the first tick starting at or after ms.
std::uint64_t TickOf(std::uint64_t ms) { return (ms + TickMs - 1) / TickMs; }

// Turns each line's words into changes to script. line is the number of the line being read and is
// stored into stimuli and expectations. endLine holds the line of the first end statement.
class Reader {
public:
    Script script;

    // ForEachLine never passes an empty word list, so words[0] exists.
    void Line(int number, const std::vector<std::string_view>& words) {
        line = number;
        const std::string keyword = Lowered(words[0]);
        if (keyword == "option") {
            Option(words);
        } else if (keyword == "at") {
            At(words);
        } else if (keyword == "during") {
            During(words);
        } else if (keyword == "end") {
            Expect(2, words, "end TIME");
            // endLine is 0 until an end is read, since line numbers start at 1.
            if (endLine != 0) {
                throw Failure{"a second end (the first is on line " + std::to_string(endLine) +
                              ")"};
            }
            endLine = line;
            script.endMs = Time(words[1]);
        } else {
            throw Failure{"unknown statement " + Quoted(words[0]) + " (option, at, during or end)"};
        }
    }

private:
    void Option(const std::vector<std::string_view>& words) {
        Expect(3, words, "option NAME VALUE");
        const std::string name = Lowered(words[1]);
        // Accepts only plain decimal from lowest to 100,000,000. max-steps needs at least 1, while
        // level2-steps may be 0.
        const auto count = [&](std::uint64_t lowest) {
            const bool digits =
                !words[2].empty() && std::all_of(words[2].begin(), words[2].end(), IsDigit);
            const std::optional<std::uint64_t> value =
                digits ? Number(words[2], 100'000'000) : std::nullopt;
            if (!value || *value < lowest || *value > 100'000'000) {
                throw Failure{"option " + name + " takes a whole number from " +
                              std::to_string(lowest) + " to 100000000, not " + Quoted(words[2])};
            }
            return static_cast<int>(*value);
        };
        if (name == "level2-steps") {
            script.options.level2Steps = count(0);
        } else if (name == "max-steps") {
            script.options.maxSteps = count(1);
        } else if (name == "axis-time") {
            const bool bare =
                !words[2].empty() && std::all_of(words[2].begin(), words[2].end(), IsDigit);
            // A bare number is milliseconds, as in 250, while a suffixed time such as 2s goes
            // through Time and gives 2000.
            script.options.axisTimeMs = bare ? count(0) : static_cast<int>(Time(words[2]));
        } else {
            throw Failure{"unknown option " + Quoted(words[1]) +
                          " (level2-steps, axis-time or max-steps)"};
        }
    }

    void At(const std::vector<std::string_view>& words) {
        if (words.size() < 3) {
            throw Failure{"expected 'at TIME set|pulse|force|unforce|expect ...'"};
        }
        const std::uint64_t time = Time(words[1]);
        const std::string verb = Lowered(words[2]);
        // A stimulus starts as a Set with no width; the verbs below change its kind and fields.
        Stimulus stimulus{line, time, StimulusKind::Set, {}, 0, 0};
        if (verb == "set") {
            // set takes any address, word or bit, with the value bounded by that address.
            std::tie(stimulus.addr, stimulus.value) = Assigned(words, 3, "set");
        } else if (verb == "pulse") {
            Expect(5, words, "at TIME pulse BIT WIDTH");
            stimulus.kind = StimulusKind::Pulse;
            stimulus.addr = Bit(words[3], "pulse");
            stimulus.widthMs = Time(words[4]);
            // The pulse's end, not only its start, must fall within the longest run.
            if (time + stimulus.widthMs > MaxScriptMs) {
                throw Failure{"the pulse ends beyond the longest run, " + Longest()};
            }
            // Both ends round up to the same tick. A pulse at 1ms of width 2ms, with TickMs of at
            // least 3, starts and ends in tick 1.
            if (TickOf(time) == TickOf(time + stimulus.widthMs)) {
                throw Failure{"the pulse of " + FormatAddr(stimulus.addr) +
                              " ends in the tick it starts in, so it would do nothing"};
            }
        } else if (verb == "force") {
            stimulus.kind = StimulusKind::Force;
            std::tie(stimulus.addr, stimulus.value) = Assigned(words, 3, "force");
            // The value is parsed and bounded before the bit check, so a bad value is reported
            // first.
            if (!stimulus.addr.IsBit()) {
                throw Failure{"force takes a bit address, not " +
                              Quoted(FormatAddr(stimulus.addr))};
            }
        } else if (verb == "unforce") {
            Expect(4, words, "at TIME unforce BIT");
            stimulus.kind = StimulusKind::Unforce;
            stimulus.addr = Bit(words[3], "unforce");
        } else if (verb == "expect") {
            // An at expectation covers one moment: its range runs from time to time, and it adds
            // no stimulus.
            const auto [addr, value] = Assigned(words, 3, "expect");
            AddExpectation(Expectation{line, false, time, time, addr, value});
            return;
        } else {
            throw Failure{"unknown action " + Quoted(words[2]) +
                          " (set, pulse, force, unforce or expect)"};
        }
        script.stimuli.push_back(stimulus);
    }

    void During(const std::vector<std::string_view>& words) {
        // The first word equal to expect, in any case, splits the range from the assignment; at
        // least one word must lie between during and it.
        const auto expect = std::find_if(words.begin(), words.end(), [](std::string_view word) {
            return Lowered(word) == "expect";
        });
        if (expect == words.end() || expect == words.begin() + 1) {
            throw Failure{"expected 'during TIME..TIME expect ADDR=VALUE'"};
        }
        // Range words are joined so blanks around .. are allowed, as in 0ms .. 40ms; the split is
        // at the first two dots.
        std::string range;
        for (auto word = words.begin() + 1; word != expect; ++word) {
            range += *word;
        }
        const std::size_t dots = range.find("..");
        if (dots == std::string::npos) {
            throw Failure{"expected 'during TIME..TIME expect ADDR=VALUE'"};
        }
        const std::uint64_t from = Time(std::string_view(range).substr(0, dots));
        const std::uint64_t to = Time(std::string_view(range).substr(dots + 2));
        if (to < from) {
            throw Failure{"the range ends before it starts"};
        }
        // TickOf(from) * TickMs is the first tick start at or after from. A range from 1ms to
        // anything below TickMs holds none.
        if (TickOf(from) * TickMs > to) {
            throw Failure{"no tick starts between " + FormatMs(from) + " and " + FormatMs(to) +
                          " (ticks start every 8ms)"};
        }
        const auto [addr, value] =
            Assigned(words, static_cast<std::size_t>(expect - words.begin()) + 1, "expect");
        AddExpectation(Expectation{line, true, from, to, addr, value});
    }

    // The limit counts distinct addresses, so many expectations on one address use a single place.
    void AddExpectation(const Expectation& expectation) {
        if (std::find(expected.begin(), expected.end(), expectation.addr) == expected.end()) {
            if (expected.size() >= MaxExpectedAddresses) {
                throw Failure{"more than " + std::to_string(MaxExpectedAddresses) +
                              " addresses expected"};
            }
            expected.push_back(expectation.addr);
        }
        script.expectations.push_back(expectation);
    }

    int line = 0;
    int endLine = 0;
    // Distinct addresses expected so far, in first-seen order.
    std::vector<Addr> expected;
};

// Calls each(number, words) for every line with words; a Failure becomes the line's error.
template <typename Each> std::optional<ScriptError> ForEachLine(std::string_view text, Each each) {
    // Every newline-separated part counts as a line, blank or comment-only lines too, so numbers
    // match the text from 1. A final newline adds no empty line.
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        const std::vector<std::string_view> words = Words(text.substr(start, end - start));
        start = end + 1;
        if (words.empty()) {
            continue;
        }
        try {
            each(number, words);
        } catch (const Failure& failure) {
            return ScriptError{number, failure.message};
        }
    }
    return std::nullopt;
}

} // namespace

// An end statement wins. Otherwise the run lasts until the latest pulse end or expectation end,
// plus one tick. A pulse at 100ms of width 20ms and an expectation up to 150ms give 150ms plus
// TickMs; with neither, the run is one tick.
std::uint64_t Script::EndMs() const {
    if (endMs) {
        return *endMs;
    }
    std::uint64_t last = 0;
    for (const Stimulus& stimulus : stimuli) {
        last = std::max(last, stimulus.timeMs + stimulus.widthMs);
    }
    for (const Expectation& expectation : expectations) {
        last = std::max(last, expectation.toMs);
    }
    return last + TickMs;
}

// The first failing line ends reading; a script is returned only when every line passed.
std::variant<Script, ScriptError> ReadScript(std::string_view text) {
    Reader reader;
    if (auto error = ForEachLine(text, [&](int number, const std::vector<std::string_view>& words) {
            reader.Line(number, words);
        })) {
        return *error;
    }
    return std::move(reader.script);
}

// Each line with words must be a single ADDR=VALUE naming a D, T, C or K address; any other area
// fails with its line number.
std::variant<std::vector<Assignment>, ScriptError> ReadParameters(std::string_view text) {
    std::vector<Assignment> assignments;
    if (auto error = ForEachLine(text, [&](int number, const std::vector<std::string_view>& words) {
            const auto [addr, value] = Assigned(words, 0, "a parameter line");
            const Area area = AreaOf(addr.word)->area;
            if (area != Area::D && area != Area::T && area != Area::C && area != Area::K) {
                throw Failure{FormatAddr(addr) + " is not a parameter (D, T, C or K)"};
            }
            assignments.push_back(Assignment{number, addr, value});
        })) {
        return *error;
    }
    return assignments;
}

} // namespace velmora::sim
