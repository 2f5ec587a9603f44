/*
 * Stores a tree of elements that own their children and searches it depth first. FindElement
 * starts at the root and FindFrom recurses through ChildAt, comparing what Name and Attribute
 * return. Those accessors are virtual, so an override changes what a search sees. Pointers handed
 * out are borrowed from the owning parent.
 */
#include "device/element_tree.h"

namespace {

constexpr char kQuote = '"';

bool SeparatesPairs(char c) {
    return c == ' ' || c == '\t' || c == kQuote;
}

}  // namespace

CElement::CElement(std::string name, std::string attributes)
    : name_(std::move(name)), attributes_(std::move(attributes)) {}

CElement::~CElement() {
    // Reset one by one because the vector's own destructor promises no order.
    for (std::unique_ptr<CElement>& child : children_) {
        child.reset();
    }
}

std::string CElement::Name() const {
    return name_;
}

std::string CElement::Attribute(const std::string& key) const {
    const std::string pattern = key + "=";
    const std::size_t at = attributes_.find(pattern);
    if (at == std::string::npos) {
        return {};
    }
    // Keeps "id=" from matching inside "grid=".
    if (at > 0 && !SeparatesPairs(attributes_[at - 1])) {
        return {};
    }
    // Skip the key, the "=" and the opening quote that follows it.
    const std::size_t valueStart = at + pattern.size() + 1;
    // A text that ends at the "=" puts the start one past its end, where substr would throw. For
    // id="7" the start is 4 and the closing quote is at 5, which gives 7.
    if (valueStart > attributes_.size()) {
        return {};
    }
    const std::size_t valueEnd = attributes_.find(kQuote, valueStart);
    return attributes_.substr(
        valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
}

CElement* CElement::Child(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

CElement& CElement::AddChild(std::unique_ptr<CElement> child) {
    // The element must not be null, as the return dereferences it. Later additions move only the
    // owning pointers, so the returned reference stays valid.
    children_.push_back(std::move(child));
    return *children_.back();
}

CElement& CElement::AddChild(std::string name, std::string attributes) {
    return AddChild(std::make_unique<CElement>(std::move(name), std::move(attributes)));
}

CElement& CElementTree::Root() {
    return root_;
}

CElement* CElementTree::ChildAt(CElement* element, int index) {
    return element != nullptr ? element->Child(index) : nullptr;
}

CElement* CElementTree::FindElement(const std::string& name, const std::string& key,
                                    const std::string& value) {
    return FindFrom(&Root(), name, key, value);
}

CElement* CElementTree::FindFrom(CElement* element, const std::string& name, const std::string& key,
                                 const std::string& value) {
    if (element == nullptr) {
        return nullptr;
    }
    // Attribute gives empty text for an absent key, so an empty `value` also matches elements
    // without that key.
    if (element->Name() == name && element->Attribute(key) == value) {
        return element;
    }
    for (int index = 0;; ++index) {
        CElement* child = ChildAt(element, index);
        // The first missing child marks the end of the list, so no child count is needed.
        if (child == nullptr) {
            return nullptr;
        }
        if (CElement* found = FindFrom(child, name, key, value)) {
            return found;
        }
    }
}
