#pragma once

// Sets an environment variable, or removes it, for one scope, and puts back what was there.

#include <stdlib.h>

#include <optional>
#include <string>

#include "environment.h"

namespace testing_support {

// A value of none removes the variable.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) {
            saved_ = old;
        }
        if (value != nullptr) {
            SetVariable(name, value);
        } else {
            RemoveVariable(name);
        }
    }
    ~ScopedVariable() {
        if (saved_) {
            SetVariable(name_, saved_->c_str());
        } else {
            RemoveVariable(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace testing_support
