/*
 * Range-checks a bank-select pair before packing it, one byte to each half, so different valid
 * pairs give different numbers.
 */
#include "devdb/bank_address.h"

namespace {

constexpr int32_t kMsbWeight = 256;

bool IsSelectValue(int32_t value) {
    return value >= 0 && value <= CBankAddress::kMaxSelect;
}

}  // namespace

bool CBankAddress::IsValid() const {
    return IsSelectValue(msb) && IsSelectValue(lsb);
}

int32_t CBankAddress::BankNumber() const {
    return IsValid() ? msb * kMsbWeight + lsb : kNoBank;
}
