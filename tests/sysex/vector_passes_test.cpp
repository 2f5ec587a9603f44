#include "sysex/vector_passes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// The hex text passes are held against their plain forms in hex_text_test.cpp; these are the
// passes of the blank runs and the checksum.
namespace {

class VectorPasses : public testing::Test {
  protected:
    void SetUp() override {
        if (&vector_passes::Chosen() == &vector_passes::kPlain) {
            GTEST_SKIP() << "this CPU runs the plain passes only";
        }
    }
    const vector_passes::PassForms& vector = vector_passes::Chosen();
    const vector_passes::PassForms& plain = vector_passes::kPlain;
};

// Blank pairs and runs at every position of texts of many lengths, searched from every start,
// so that they meet the edges of every block the vector form tests at once.
TEST_F(VectorPasses, FindTheSameDoubleBlank) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= 130; ++length) {
        for (int round = 0; round < 20; ++round) {
            std::string text(length, 'A');
            for (std::size_t i = 0; i < length; i += 3) {
                text[i] = ' ';  // single blanks, as between tokens
            }
            if (length > 0 && round > 0) {
                const std::size_t at = random() % length;
                text.replace(at, std::min<std::size_t>(1 + random() % 3, length - at),
                             1 + random() % 3, ' ');
            }
            const std::vector<char> copy(text.begin(), text.end());  // exact size for sanitizers
            const std::string_view view(copy.data(), copy.size());
            for (std::size_t from = 0; from <= view.size() + 1; ++from) {
                ASSERT_EQ(vector.findDoubleBlank(view, from), plain.findDoubleBlank(view, from))
                    << '"' << text << "\" from " << from;
            }
        }
    }
}

TEST_F(VectorPasses, SumTheSameBytes) {
    std::vector<uint8_t> bytes(70000);
    std::mt19937 random(11);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(random());
    }
    for (std::size_t count = 0; count <= 200; ++count) {
        for (std::size_t offset : {0, 1, 31}) {
            ASSERT_EQ(vector.sumBytes(bytes.data() + offset, count),
                      plain.sumBytes(bytes.data() + offset, count))
                << count << " " << offset;
        }
    }
    std::vector<uint8_t> ones(65535, 0xFF);
    EXPECT_EQ(vector.sumBytes(ones.data(), ones.size()), 65535u * 255u);
    EXPECT_EQ(vector.sumBytes(bytes.data(), bytes.size()),
              plain.sumBytes(bytes.data(), bytes.size()));
}

}  // namespace
