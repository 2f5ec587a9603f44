// Attribute lookups in any attribute text for any key; the input is key NUL text.
#include <cstdint>
#include <string>

#include "device/element_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string key = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    CElementTree tree;
    tree.Root().SetAttributes(text);
    tree.Root().AddChild("child", text);
    (void)tree.Root().Attribute(key);
    (void)tree.FindElement("child", key, text);
    return 0;
}
