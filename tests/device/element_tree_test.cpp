/*
 * Checks a tree of named elements that keep their attributes as one text and search it when asked.
 * The tree starts with an unnamed root; parents own the children added to them and hand back
 * references, which the tests compare by address. A search compares name and attribute value in
 * pre-order and gives the first match, or null. Destroying a parent destroys its children in list
 * order.
 */
#include "device/element_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct AttributeCase {
    const char* attributes;
    const char* key;
    const char* value;
};

// The value starts two characters behind the key, past "=" and one more character, whatever that
// is: a=12 gives "2". It ends at the next quote, or at the end of the text if there is none. A
// space, a tab or a closing quote may stand before a key. If the key first occurs as the end of a
// longer one, as "a" does in ba="2", the result is empty even though a real a="1" follows. Keys
// are compared with their case.
TEST(ElementAttribute, ReadsValuesAsTheSeparatorRulesSay) {
    const AttributeCase cases[] = {
        {R"(id="7" name="x")", "id", "7"},
        {R"(name="x" id="7")", "id", "7"},
        {R"(name="x"id="7")", "id", "7"},
        {"name=\"x\"\tid=\"7\"", "id", "7"},
        {R"(ba="2" a="1")", "a", ""},
        {R"(a=12)", "a", "2"},
        {R"(a="open)", "a", "open"},
        {R"(a="")", "a", ""},
        {R"(a="1" a="2")", "a", "1"},
        {R"(id="7")", "ID", ""},
        {R"(id="7")", "name", ""},
        {"", "id", ""},
        {"", "", ""},
        {"a=", "a", ""},
        {"a=\"", "a", ""},
        {"=", "", ""},
        {R"(="v")", "", "v"},
        {R"(k="a b" x="y")", "k", "a b"},
    };
    for (const AttributeCase& c : cases) {
        const CElement element("e", c.attributes);
        EXPECT_EQ(element.Attribute(c.key), c.value)
            << "attributes [" << c.attributes << "] key [" << c.key << "]";
    }
}

TEST(ElementChild, GivesNoneOutsideTheChildren) {
    CElement parent;
    CElement& first = parent.AddChild("first", "");
    CElement& second = parent.AddChild("second", "");
    // The first reference must still be good after the second child was added, so growing the list
    // may not move the elements.
    EXPECT_EQ(parent.Child(0), &first);
    EXPECT_EQ(parent.Child(1), &second);
    EXPECT_EQ(parent.Child(2), nullptr);
    EXPECT_EQ(parent.Child(-1), nullptr);
    EXPECT_EQ(first.Child(0), nullptr);
}

TEST(ElementTree, EmptyTreeFindsItsRootForEmptyNameKeyAndValue) {
    CElementTree tree;
    EXPECT_EQ(tree.Root().Name(), "");
    EXPECT_EQ(tree.Root().Child(0), nullptr);
    // The root's name is empty, and a missing attribute reads as an empty value, so three empty
    // arguments match it. Once the root has a name, the same search finds nothing.
    EXPECT_EQ(tree.FindElement("", "", ""), &tree.Root());
    EXPECT_EQ(tree.FindElement("voice", "id", "1"), nullptr);
    EXPECT_EQ(tree.ChildAt(nullptr, 0), nullptr);

    tree.Root().SetName("device");
    tree.Root().SetAttributes(R"(model="AN")");
    EXPECT_EQ(tree.FindElement("device", "model", "AN"), &tree.Root());
    EXPECT_EQ(tree.FindElement("", "", ""), nullptr);
}

// The ids repeat on two levels, while the tags are unique and let a test reach one certain
// element.
class ElementTreeSearch : public ::testing::Test {
  protected:
    // root
    //   bank id="1"
    //     voice id="1" (a)
    //     voice id="2" (b)
    //   voice id="1" (c)
    //   voice id="2" (d)
    void SetUp() override {
        bank = &tree.Root().AddChild("bank", R"(id="1")");
        a = &bank->AddChild("voice", R"(id="1" tag="a")");
        b = &bank->AddChild("voice", R"(id="2" tag="b")");
        c = &tree.Root().AddChild("voice", R"(id="1" tag="c")");
        d = &tree.Root().AddChild("voice", R"(id="2" tag="d")");
    }

    CElementTree tree;
    CElement* bank = nullptr;
    CElement* a = nullptr;
    CElement* b = nullptr;
    CElement* c = nullptr;
    CElement* d = nullptr;
};

TEST_F(ElementTreeSearch, FirstMatchInPreOrderWins) {
    EXPECT_EQ(tree.FindElement("bank", "id", "1"), bank);
    // The match inside the bank wins over the one directly under the root: children are searched
    // before later siblings. A search level by level would give c.
    EXPECT_EQ(tree.FindElement("voice", "id", "1"), a);
    EXPECT_EQ(tree.FindElement("voice", "id", "2"), b);
    EXPECT_EQ(tree.FindElement("voice", "tag", "d"), d);
    EXPECT_EQ(tree.FindElement("voice", "id", "3"), nullptr);
    EXPECT_EQ(tree.FindElement("Voice", "id", "1"), nullptr);
    EXPECT_EQ(tree.ChildAt(bank, 1), b);
}

// Records the order in which elements are destroyed; its own entry comes before its children's.
class RecordingElement : public CElement {
  public:
    RecordingElement(std::string name, std::vector<std::string>& log)
        : CElement(std::move(name)), log_(log) {}
    // This body runs before the base class destroys its members, so the name can still be read and
    // the children are still there.
    ~RecordingElement() override { log_.push_back(Name()); }

  private:
    // A reference, so the log must outlive the elements; the test declares it outside the block
    // that holds them.
    std::vector<std::string>& log_;
};

TEST(ElementLifetime, DestroysChildrenInListOrderThroughTheirOwnDestructors) {
    std::vector<std::string> log;
    {
        auto parent = std::make_unique<RecordingElement>("parent", log);
        // This form of AddChild takes over an element made by the caller, so an object of a
        // derived class can be a child and must be destroyed as one.
        CElement& first = parent->AddChild(std::make_unique<RecordingElement>("first", log));
        first.AddChild(std::make_unique<RecordingElement>("grandchild", log));
        parent->AddChild(std::make_unique<RecordingElement>("second", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "first", "grandchild", "second"}));
}

}  // namespace
