#pragma once

// A tree of named elements, each with an attribute text of key="value" pairs, searchable for the
// first element with a given name whose attribute has a given value.

#include <memory>
#include <string>
#include <vector>

class CElement {
  public:
    explicit CElement(std::string name = {}, std::string attributes = {});
    // Destroys the children first, in list order.
    virtual ~CElement();
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    virtual std::string Name() const;
    // The value of `key` in the attribute text, empty when the key is not found. Only the first
    // occurrence of key= counts, and only when it starts the text or follows a blank, a tab or
    // a double quote. The value is what follows the opening quote up to the next double quote
    // or the end of the text.
    virtual std::string Attribute(const std::string& key) const;
    // The child at `index` (borrowed), or none when the index is out of range.
    virtual CElement* Child(int index);

    void SetName(std::string name) { name_ = std::move(name); }
    void SetAttributes(std::string attributes) { attributes_ = std::move(attributes); }
    // Appends a child and hands it back (borrowed; the element owns it).
    CElement& AddChild(std::unique_ptr<CElement> child);
    CElement& AddChild(std::string name, std::string attributes);

  private:
    std::string name_;
    std::string attributes_;
    std::vector<std::unique_ptr<CElement>> children_;
};

class CElementTree {
  public:
    CElementTree() = default;
    virtual ~CElementTree() = default;
    CElementTree(const CElementTree&) = delete;
    CElementTree& operator=(const CElementTree&) = delete;

    // The root element, created empty.
    virtual CElement& Root();
    // `element`'s child at `index`, or none (also for no element).
    virtual CElement* ChildAt(CElement* element, int index);
    // The first element, depth first with a parent before its children, whose name is `name`
    // and whose attribute `key` is `value`; none when no element matches.
    virtual CElement* FindElement(const std::string& name, const std::string& key,
                                  const std::string& value);

  private:
    CElement* FindFrom(CElement* element, const std::string& name, const std::string& key,
                       const std::string& value);

    CElement root_;
};
