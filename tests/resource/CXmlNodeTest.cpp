/*
 * Parses small XML texts held in memory into a CXmlNode root and checks the resulting tree through
 * FindChild, FindSibling and GetText. ParseText hands a text to Parse as a pair of pointers, and
 * TextAt adds a walk by child names for tests that only want the text at the end of a path. Each
 * test builds its own root, so no state passes from one test to the next. The expectations
 * describe a lenient parser: unclosed elements and stray closing tags still give a tree, and Parse
 * answers false only when the text holds no element.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "resource/CXmlNode.h"

namespace {

// Parses `document` into `root`; returns Parse's answer.
bool ParseText(CXmlNode& root, std::string_view document) {
    // The end pointer is one past the last byte, so no terminating zero is needed and a zero byte
    // inside the text is passed on.
    return root.Parse(document.data(), document.data() + document.size());
}

// The text of the element reached by `path` of child names from the root, or
// "(missing)" when some element on the way is not there.
std::string TextAt(std::string_view document, std::initializer_list<const char*> path) {
    CXmlNode root("root");
    // Parse's answer is ignored: after a parse without elements the first FindChild gives null and
    // the result is "(missing)".
    ParseText(root, document);
    CXmlNode* node = &root;
    for (const char* name : path) {
        node = node->FindChild(name);
        if (node == nullptr) return "(missing)";
    }
    return node->GetText();
}

TEST(CXmlNodeTest, FindsChildrenAndReadsTheirText) {
    const char* document =
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\r\n"
        "<!-- client settings -->\r\n"
        "<clientinfo>\r\n"
        "\t<servicetype>korea</servicetype>\r\n"
        "\t<connection><address>127.0.0.1</address><port>6900</port></connection>\r\n"
        "</clientinfo>\r\n";
    EXPECT_EQ(TextAt(document, {"clientinfo", "servicetype"}), "korea");
    EXPECT_EQ(TextAt(document, {"clientinfo", "connection", "port"}), "6900");
    EXPECT_EQ(TextAt(document, {"clientinfo", "port"}), "(missing)") << "only direct children are found";
    EXPECT_EQ(TextAt(document, {"ClientInfo"}), "(missing)") << "names compare exactly";
}

struct TextCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    const char* document;
    const char* text;  // of the first element
};

class CXmlNodeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CXmlNodeTextTest, GivesTheElementsOwnText) {
    const TextCase& c = GetParam();
    CXmlNode root("root");
    ASSERT_TRUE(ParseText(root, c.document));
    CXmlNode* element = root.FindChild("a");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetText(), c.text);
}

// An entity runs from '&' to ';' and is known by its first letters: in `&ltx;` the "lt" gives '<'
// and the x is dropped, and in `1&lt<b>;2` the whole `<b>` belongs to the entity, so the text goes
// on to the 2. A child with a closing tag is stepped over (`x<b>y</b>z` gives xz), while a
// self-closing child ends the text (`x<br />y` gives x).
INSTANTIATE_TEST_SUITE_P(
    Documents, CXmlNodeTextTest,
    ::testing::Values(TextCase{"Entities", "<a>a &lt; b &amp; c &gt; d</a>", "a < b & c > d"},
                      TextCase{"UnknownEntitiesGiveNothing", "<a>x&quot;y&#65;z</a>", "xyz"},
                      TextCase{"OnlyTheFirstLettersOfAnEntityCount", "<a>&ltx;</a>", "<"},
                      TextCase{"ChildrenAreLeftOut", "<a>x<b>y</b>z</a>", "xz"},
                      TextCase{"SelfClosingChildEndsTheText", "<a>x<br />y</a>", "x"},
                      TextCase{"LineBreaksAreDropped", "<a>line1\r\nline2</a>", "line1line2"},
                      TextCase{"SpacesAreKept", "<a> \tpadded\t </a>", " \tpadded\t "},
                      TextCase{"AttributesAreNotText", "<a kind=\"x\">value</a>", "value"},
                      TextCase{"MarkupInsideAnEntityIsNotAnElement", "<a>1&lt<b>;2</a>", "1<2"},
                      TextCase{"UnclosedElementRunsToTheEnd", "<a>open<b>inner</b>rest", "openrest"}),
    [](const ::testing::TestParamInfo<TextCase>& testInfo) { return std::string(testInfo.param.name); });

// Both elements hold the same content, so only the element's name can explain the difference in
// what GetText gives.
TEST(CXmlNodeTest, RegistrationWebKeepsItsAmpersands) {
    const char* document =
        "<info><registrationweb>x=1&amp;y=2</registrationweb><other>x=1&amp;y=2</other></info>";
    EXPECT_EQ(TextAt(document, {"info", "registrationweb"}), "x=1&amp;y=2");
    EXPECT_EQ(TextAt(document, {"info", "other"}), "x=1&y=2");
}

TEST(CXmlNodeTest, SelfClosingElementsHaveNoTextAndDoNotSwallowTheirSiblings) {
    // Written with and without a space before the slash.
    for (const char* document : {"<clientinfo><readfolder/><servicetype>korea</servicetype></clientinfo>",
                                 "<clientinfo><readfolder /><servicetype>korea</servicetype></clientinfo>"}) {
        SCOPED_TRACE(document);
        CXmlNode root("root");
        ASSERT_TRUE(ParseText(root, document));
        CXmlNode* info = root.FindChild("clientinfo");
        ASSERT_NE(info, nullptr);
        CXmlNode* readFolder = info->FindChild("readfolder");
        ASSERT_NE(readFolder, nullptr);
        EXPECT_EQ(readFolder->GetText(), "");
        ASSERT_NE(info->FindChild("servicetype"), nullptr);
        EXPECT_EQ(info->FindChild("servicetype")->GetText(), "korea");
        // The same node must be reached both ways, which shows that servicetype hangs beside
        // readfolder and not below it.
        EXPECT_EQ(readFolder->FindSibling("servicetype"), info->FindChild("servicetype"));
    }
}

TEST(CXmlNodeTest, FindSiblingLooksOnlyAtFollowingSiblings) {
    CXmlNode root("root");
    // The `<other/>` between the items makes FindSibling step over a node of another name.
    ASSERT_TRUE(ParseText(root, "<list><item>1</item><other/><item>2</item><item>3</item></list>"));
    CXmlNode* first = root.FindChild("list")->FindChild("item");
    ASSERT_NE(first, nullptr);
    CXmlNode* second = first->FindSibling("item");
    ASSERT_NE(second, nullptr);
    CXmlNode* third = second->FindSibling("item");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->GetText(), "1");
    EXPECT_EQ(second->GetText(), "2");
    EXPECT_EQ(third->GetText(), "3");
    EXPECT_EQ(third->FindSibling("item"), nullptr);
}

TEST(CXmlNodeTest, UnmatchedClosingTagsAreSkipped) {
    CXmlNode root("root");
    // `</stray>` closes nothing and is passed over. `</b>` does not close a either, but a's text
    // ends there, so y is lost; `</a>` then closes a, and c becomes the next child of the root.
    ASSERT_TRUE(ParseText(root, "</stray><a>x</b>y</a><c>z</c>"));
    CXmlNode* a = root.FindChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetText(), "x") << "the stray closing tag still ends the text";
    ASSERT_NE(root.FindChild("c"), nullptr);
    EXPECT_EQ(root.FindChild("c")->GetText(), "z");
}

TEST(CXmlNodeTest, ParseFailsOnlyWithoutElements) {
    CXmlNode root("root");
    EXPECT_FALSE(ParseText(root, ""));
    EXPECT_FALSE(ParseText(root, "just text &amp; <!-- a comment --> <?pi?>"));
    // Two null pointers form an empty range, which must give the same answer as the empty text.
    EXPECT_FALSE(root.Parse(nullptr, nullptr));
    EXPECT_TRUE(ParseText(root, "<e/>"));
}

TEST(CXmlNodeTest, ASecondParseReplacesTheTree) {
    CXmlNode root("root");
    ASSERT_TRUE(ParseText(root, "<old>1</old>"));
    ASSERT_TRUE(ParseText(root, "<new>2</new>"));
    EXPECT_EQ(root.FindChild("old"), nullptr);
    ASSERT_NE(root.FindChild("new"), nullptr);
    EXPECT_EQ(root.FindChild("new")->GetText(), "2");
}

TEST(CXmlNodeTest, TheDocumentIsCopied) {
    std::string document = "<a>text</a>";
    CXmlNode root("root");
    ASSERT_TRUE(ParseText(root, document));
    // Overwrites the same number of bytes, so the string keeps its buffer; nodes that still
    // pointed into it would now read x's.
    document.assign(document.size(), 'x');
    EXPECT_EQ(root.FindChild("a")->GetText(), "text");
}

TEST(CXmlNodeTest, DamagedDocumentsDoNotCrash) {
    const char* documents[] = {"<",  "<a",    "</",           "<a>&",   "<a>&lt",
                               "<!", "<a></", "<a><b>x</a>y", "<>x</>", ">>><<<>>>"};
    for (const char* document : documents) {
        CXmlNode root("root");
        // The answer does not matter here, only that parsing and reading come to an end. Some of
        // the texts give no element a, and then the loop below does not run.
        ParseText(root, document);
        for (CXmlNode* node = root.FindChild("a"); node != nullptr; node = node->FindSibling("a")) {
            node->GetText();
        }
    }
    // An embedded zero byte is an ordinary byte.
    const std::string withZero("<a>x\0y</a>", 10);
    // The lengths are spelled out because a plain literal would end at the zero: 3 bytes for
    // `<a>`, 3 for the text and 4 for `</a>` make 10.
    EXPECT_EQ(TextAt(withZero, {"a"}), std::string("x\0y", 3));
}

// Code that called itself once for each level or sibling would need 200000 stack frames here. Both
// roots are destroyed when the test ends, so freeing the tree is covered as well as building it.
TEST(CXmlNodeTest, DeepNestingAndLongSiblingListsDoNotExhaustTheStack) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    deep += "bottom";
    CXmlNode deepRoot("root");
    EXPECT_TRUE(ParseText(deepRoot, deep));

    std::string wide;
    for (int i = 0; i < 200000; ++i) wide += "<b/>";
    CXmlNode wideRoot("root");
    EXPECT_TRUE(ParseText(wideRoot, wide));
}

TEST(CXmlNodeTest, TheRootKeepsItsOwnName) {
    CXmlNode root("xmlroot");
    EXPECT_EQ(root.GetName(), "xmlroot");
    ASSERT_TRUE(ParseText(root, "<a>1</a></xmlroot><b>2</b>"));
    EXPECT_NE(root.FindChild("a"), nullptr);
    EXPECT_EQ(root.FindChild("b"), nullptr) << "a closing tag of the root's name ends the document";
}

}  // namespace
