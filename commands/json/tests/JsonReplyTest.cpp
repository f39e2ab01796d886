// The reading frame: reply text to document, member texts, topic objects and the group's shape.
#include <gtest/gtest.h>

#include "commands/json/JsonReply.h"

using nlohmann::json;

namespace {

TEST(JsonReply, ParsesObjectsAndGivesNullForAnythingElse) {
    EXPECT_TRUE(ParseJsonReply(LR"({"a":{"b":"c"}})").is_object());
    EXPECT_TRUE(ParseJsonReply(L"[1,2]").is_array());  // valid JSON of another kind stays what it is
    for (const wchar_t* text : {L"",
                                L"   ",
                                L"{",
                                L"amp_setting",
                                L"{\"a\":1} trailing",
                                L"{\"a\":1 /* c */}",
                                L"{'a':1}",
                                L"\xD800"}) {
        EXPECT_TRUE(ParseJsonReply(text).is_null()) << testing::PrintToString(std::wstring(text));
    }
}

TEST(JsonReply, MemberTextsAreStringsOnly) {
    const json object = ParseJsonReply(
        LR"({"s":"Line 3","n":12,"b":true,"o":{},"a":["x"],"z":null,)"
        LR"("u":"\u00c4\ud83d\ude00 \u6e29\u5ea6","e":""})");
    EXPECT_EQ(GetJsonText(object, "s"), L"Line 3");
    EXPECT_EQ(GetJsonText(object, "u"), std::wstring(L"\u00C4") + L"\U0001F600" + L" \u6E29\u5EA6");
    for (const char* key : {"n", "b", "o", "a", "z", "e", "absent"})
        EXPECT_EQ(GetJsonText(object, key), L"") << key;
    // Wide text of the reply line reaches the document as it is, surrogate pairs included.
    EXPECT_EQ(GetJsonText(ParseJsonReply(L"{\"k\":\"\u00E9\U0001F600\"}"), "k"), L"\u00E9\U0001F600");
    // On a value that is not an object every member reads as empty.
    EXPECT_EQ(GetJsonText(json::array({"s"}), "s"), L"");
    EXPECT_EQ(GetJsonText(json(), "s"), L"");
}

TEST(JsonReply, TopicsReadAsObjectsAndGroupsMustBeObjects) {
    const json reply = ParseJsonReply(LR"({"g":{"t":{"x":"1"},"n":null,"s":"str"},"h":[],"k":null})");
    EXPECT_EQ(GetJsonText(kx::JsonTopic(reply["g"], "t"), "x"), L"1");
    EXPECT_TRUE(kx::JsonTopic(reply["g"], "n").empty());
    EXPECT_TRUE(kx::JsonTopic(reply["g"], "s").empty());
    EXPECT_TRUE(kx::JsonTopic(reply["g"], "absent").empty());
    EXPECT_TRUE(kx::JsonTopic(json(42), "t").empty());

    EXPECT_NE(kx::FindJsonGroup(reply, "g"), nullptr);
    for (const char* member : {"h", "k", "absent"}) EXPECT_EQ(kx::FindJsonGroup(reply, member), nullptr);
    EXPECT_EQ(kx::FindJsonGroup(json::array(), "g"), nullptr);
    EXPECT_EQ(kx::FindJsonGroup(json(), "g"), nullptr);
}

TEST(JsonReply, ShapeAcceptsAbsentAndNullContainersOnly) {
    struct Case {
        const char* group;
        bool ok;
    };
    const Case cases[] = {
        {R"({})", true},
        {R"({"a":{"b":{"c":{}}}})", true},
        {R"({"a":null})", true},
        {R"({"a":{"b":null}})", true},
        {R"({"a":{"b":{"c":"leaf"}}})", false},
        {R"({"a":{"b":[]}})", false},
        {R"({"a":"text"})", false},
        {R"({"a":{"b":{}},"x":7})", false},
        {R"({"a":{"b":{}},"x":{"y":1}})", true},  // leaves of any type are the readers' business
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kx::HasJsonShape(json::parse(c.group), {"a/b/c", "x"}), c.ok) << c.group;
    }
    EXPECT_FALSE(kx::HasJsonShape(json::array(), {}));
}

}  // namespace
