// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/SimFixture.h"

#include <string>
#include <vector>

namespace velmora::testing {

// The example ladders whose scripts are tests/data/sim/NAME.sim; tests/data/sim/NAME.plf holds
// each as a ladder file.
struct SimExample {
    // The base name shared by the example's script and ladder files. The test joins it to the data
    // folder and adds .sim, so it must match the file name exactly, case included.
    const char* name;
    // The whole ladder picture in the form Converted takes, with the END1 and END2 lines included.
    // The rows after an instruction's own row are its further rows, in the order the instruction
    // takes them (CTR's are CN0, UPDOWN, RST and ACT). An empty string keeps a row's place with
    // nothing drawn on it, and COD's CODT row carries its table.
    std::vector<std::string> rows;
};

// Returns every example for tests that loop over them. The list lives in a function-local static,
// which C++ initialises once, on the first call, even with concurrent callers. Later calls get the
// same vector without rebuilding it.
inline const std::vector<SimExample>& SimExamples() {
    // Most entries wrap their rows in InLevel2, which adds END1 before them and END2 after.
    // e09-call and x07-callu are drawn in full instead: their SP ... SPE blocks must come after
    // END2, and InLevel2 would put END2 after the last row. An example added here also needs its
    // NAME.sim script, since the test fails any example whose script cannot be read.
    static const std::vector<SimExample> examples = {
        {"e01-self-hold", InLevel2({
                              "X000.0+ /X000.1 ... (Y000.0)",
                              "Y000.0",
                          })},
        {"e02-edges", InLevel2({
                          "X000.0 [DIFU 0003] ... (R000.0)",
                          "X000.0 [DIFD 0004] ... (R000.1)",
                      })},
        {"e03-tmr", InLevel2({
                        "X000.0 [TMR 0005] ... (R010.0)",
                        "",
                    })},
        {"e04-tmrb", InLevel2({
                         "X000.1 [TMRB 0003 0000 0002] ... (R010.1)",
                         "",
                     })},
        {"e06-cod", InLevel2({
                        "X000.2 [COD 0001 0004 R030 R031] ... (R032.0)",
                        "X000.3",
                        "CODT 00010 00020 00030 00040 00000 00000 00000 00000",
                    })},
        {"e07-sft", InLevel2({
                        "R200.0 [SFT R040 0001] ... (R041.0)",
                        "R200.1",
                        "X000.2",
                        "X000.1",
                    })},
        {"e08-jmpb", InLevel2({
                         "X000.0 [JMPB 0001] ...",
                         "X000.1 ... (Y000.1)",
                         ". . . . [LBL 0001] ...",
                         "X000.1 ... (Y000.2)",
                     })},
        {"e09-call",
         {
             ". . . . [END1] ...",
             "X000.0 [CALL 0002] ...",
             ". . . . [END2] ...",
             ". . . . [SP 0002] ...",
             "X000.2 ... (Y000.4)",
             ". . . . [SPE] ...",
         }},
        {"e11-parallel", InLevel2({
                             "X000.0 X000.1+ ... (Y000.3)",
                             "X000.2 X000.3",
                             "X000.4 ... (/Y000.5)",
                         })},
        {"e12-set-rst-com", InLevel2({
                                "X000.0 [SET Y002.0] ...",
                                "X000.1 [RST Y002.0] ...",
                                "X000.5 [COM] ...",
                                "X000.6 ... (Y001.0)",
                                ". . . . [COME] ...",
                                "X000.6 ... (Y001.1)",
                            })},
        {"e14-dec-movw", InLevel2({
                             "X000.0 [DEC 0001 R050 0010 R051] ...",
                             "",
                             "X000.0 [MOVW D020 R052] ... (R054.0)",
                             "",
                         })},
        {"e17-axctl", InLevel2({
                          "R200.0 [AXCTL 0005 D030] ... (R080.0)",
                          "X000.7",
                      })},
        {"x01-add-sub", InLevel2({
                            "X000.1 [ADD 0001 R100 0100 R102] ... (R010.0)",
                            "X000.0",
                            "X000.1 [SUB 1002 D010 D011 D012] ... (R010.1)",
                            "X000.0",
                        })},
        {"x02-logic", InLevel2({
                          "X000.0 [ANDF 0001 R100 0015 R101] ...",
                          "",
                          "X000.0 [ORF 1001 R100 R102 R103] ...",
                          "",
                          "X000.0 [EOR 0002 D010 0255 D011] ...",
                          "",
                          "X000.0 [NOT 0002 D010 D012] ...",
                          "",
                      })},
        {"x03-comp-coin", InLevel2({
                              "X000.0 [COMP 0001 0100 R100] ... (R010.0)",
                              "",
                              "X000.0 [COIN 1002 D010 D011] ... (R010.1)",
                              "",
                          })},
        {"x04-movn-movb", InLevel2({
                              "X000.0 [MOVN 0004 R100 R110] ... (R010.0)",
                              "",
                              "X000.0 [MOVN 0003 4660 R120] ... (R010.1)",
                              "",
                              "X000.1 [MOVN 0004 4095 R508] ... (R010.2)",
                              "",
                              "X000.0 [MOVB 0171 R130] ... (R010.3)",
                              "",
                              "X000.0 [MOVB R100 R131] ... (R010.4)",
                              "",
                          })},
        {"x05-dsch-xmov", InLevel2({
                              "X000.2 [DSCH 0002 D040 D050 D060 D061] ... (R010.0)",
                              "X000.1",
                              "X000.0",
                              "X000.5 [XMOV 0002 D040 D050 D062 D063] ... (R010.1)",
                              "X000.4",
                              "X000.3",
                          })},
        {"x06-tmrc", InLevel2({
                         "X000.0 [TMRC 0001 0003] ... (R010.0)",
                         "",
                         "X000.1 [TMRC 0003 0004] ... (R010.1)",
                         "",
                     })},
        {"x07-callu",
         {
             ". . . . [END1] ...",
             "X000.0 [CALL 0001] ...",
             ". . . . [CALLU 0002] ...",
             ". . . . [END2] ...",
             ". . . . [SP 0001] ...",
             "X000.1 ... (Y000.1)",
             ". . . . [SPE] ...",
             ". . . . [SP 0002] ...",
             "X000.2 ... (Y000.2)",
             ". . . . [SPE] ...",
         }},
        {"x08-ctr", InLevel2({
                        "X000.0 [CTR 0003] ... (R010.0)",
                        "X000.1",
                        "X000.2",
                        "X000.3",
                    })},
        {"x09-rot", InLevel2({
                        "R200.0 [ROT D000 D001 D002 R100] ... (R010.0)",
                        "R200.1",
                        "R200.2",
                        "R200.3",
                        "X000.0",
                    })},
    };
    // The reference stays valid for the rest of the program, so callers may keep it, and the name
    // pointers inside it, across tests.
    return examples;
}

} // namespace velmora::testing
