// The integer reading of plain analog fields against the double's reading it stands in for: the
// same raw value on every field, odd ones included; the double decides where the integers cannot.
#include <gtest/gtest.h>

#include <string>

#include "datafiles/CsvPlainNumber.h"

namespace kx::test {
namespace {

// Each range is crossed with each text. PlainRawByDouble serves as the reference: PlainRaw must
// accept exactly the same texts with the same values, while PlainRawFixed may refuse a text the
// double reads but must never accept one it refuses.
TEST(CsvPlainNumber, IntegerReadingGivesTheDoublesValueOnOddFields) {
    // Besides signs, bare marks and junk, the list holds values at rounding and overflow edges. At
    // exponent 4 and factor 1 the scale is 1, so "2.5" is a tie and "2147483647" is the int32
    // maximum; at exponent 0 the scale is 10000, so "0.00005" becomes 0.5 and "214748.3647" lands
    // on the same maximum.
    const char* const texts[] = {"0",
                                 "-0",
                                 "+0",
                                 "1",
                                 "-1",
                                 "123.45",
                                 "-123.45",
                                 "0.0778",
                                 "12.",
                                 ".5",
                                 "-.5",
                                 "+.5",
                                 "00012.3400",
                                 "1.5",
                                 "2.5",
                                 "-2.5",
                                 "0.00005",
                                 "0.15",
                                 "1.23456789012345678",
                                 "999999999999999999",
                                 "1234567890123456789",
                                 "2147483647",
                                 "2147483648",
                                 "-2147483648",
                                 "-2147483649",
                                 "214748.3647",
                                 "1e3",
                                 "1.5E-2",
                                 "1e",
                                 "",
                                 "+",
                                 "-",
                                 ".",
                                 "1.2.3",
                                 "1,5",
                                 "12a",
                                 " 12",
                                 "12 ",
                                 "--1",
                                 "+-1",
                                 "0x10",
                                 "1.000000000000000000000001"};
    // One set of reading arguments. The expected values at the end of the test fit raw = value *
    // factor * 10^(4 - exponent), so a larger exponent means a smaller raw value.
    struct Range {
        char mark;
        int32_t exponent;
        double factor;
    };
    // The last range puts "1" one past the int32 maximum and "-1" exactly on the minimum. With
    // exponent -3 and factor 20000 the scale is 2e11, where even "1" is far out of range but
    // "0.00005" still fits as 10000000.
    const Range ranges[] = {{'.', 0, 1},
                            {'.', 4, 1},
                            {'.', 3, 20000},
                            {'.', -3, 20000},
                            {',', 2, 1},
                            {'.', 7, 25000},
                            {'.', -3, 1},
                            {'.', 8, 1},
                            {'.', -4, 1},
                            {'.', 1, 0.5},
                            {'.', 2, 1.25},
                            {'.', 3, -20000},
                            {'.', 0, 0},
                            {'.', 4, 2147483648.0}};
    for (const Range& r : ranges) {
        for (const char* t : texts) {
            // For a comma mark, dots and commas trade places, so "123.45" is tried as "123,45" and
            // "1,5" as "1.5", keeping the wrong mark wrong.
            std::string text = t;
            if (r.mark == ',')
                for (char& c : text) c = c == '.' ? ',' : (c == ',' ? '.' : c);
            SCOPED_TRACE(text + " mark " + r.mark + " e " + std::to_string(r.exponent) + " factor " +
                         std::to_string(r.factor));
            // Fresh zeros on each pass keep a result of the previous text from passing for this
            // one. Values are compared only after a successful read.
            int32_t byDouble = 0, fixed = 0, combined = 0;
            const bool doubleRead = PlainRawByDouble(text, r.mark, r.exponent, r.factor, byDouble);
            const bool fixedRead = PlainRawFixed(text, r.mark, r.exponent, r.factor, fixed);
            EXPECT_EQ(PlainRaw(text, r.mark, r.exponent, r.factor, combined), doubleRead);
            if (doubleRead) {
                EXPECT_EQ(combined, byDouble);
            }
            if (fixedRead) {
                EXPECT_TRUE(doubleRead);
                EXPECT_EQ(fixed, byDouble);
            }
            // Read where it lies in a line, alone and before more fields: the integers' value of the
            // field up to the separator, or none and the general reading decides.
            const PlainScale scale = PlainScaleOf(r.exponent, r.factor);
            // The separator must differ from the decimal mark, otherwise a field would end at its
            // own mark.
            const char separator = r.mark == ',' ? ';' : ',';
            // With a dot mark, "1,5" is cut to "1", so the in-line reading is held against that
            // field and not the whole text. Without a separator, find gives npos and substr keeps
            // everything.
            const std::string field = text.substr(0, text.find(separator));
            int32_t fieldRaw = 0;
            const bool fieldRead = PlainRawFixed(field, r.mark, r.exponent, r.factor, fieldRaw);
            // The first line ends the field at the end of the buffer, the second at a separator.
            for (const std::string& line : {text, text + separator + "7" + separator}) {
                int32_t inLine = 0;
                size_t length = 0;
                // A refusal passes here; a success must report a length that leaves out the
                // separator.
                if (PlainFieldRaw(
                        line.data(), line.data() + line.size(), separator, r.mark, scale, inLine, length)) {
                    EXPECT_EQ(length, field.size());
                    EXPECT_TRUE(fieldRead);
                    EXPECT_EQ(inLine, fieldRaw);
                }
            }
        }
    }
    // The integers read the usual fields themselves.
    int32_t raw = 0;
    // The loop would also pass if the integer readings refused every text, so these checks demand
    // success. Here 123.45 * 10^(4 - 2) gives 12345.
    ASSERT_TRUE(PlainRawFixed("-123.45", '.', 2, 1, raw));
    EXPECT_EQ(raw, -12345);
    ASSERT_TRUE(PlainRawFixed("0,0778", ',', 3, 20000, raw));
    EXPECT_EQ(raw, 15560);
    // Only the first field counts: 0.8474 * 2 * 10^4 = 16948, and "-0.8474" is 7 characters long,
    // sign included.
    const std::string_view line = "-0.8474,+0.1";
    size_t length = 0;
    ASSERT_TRUE(
        PlainFieldRaw(line.data(), line.data() + line.size(), ',', '.', PlainScaleOf(0, 2), raw, length));
    EXPECT_EQ(raw, -16948);
    EXPECT_EQ(length, 7u);
}

}  // namespace
}  // namespace kx::test
