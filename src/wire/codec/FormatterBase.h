#pragma once

namespace Tanglow::Net {

// What the type table hands out: a codec of some type, recovered by dynamic_cast.
class FormatterBase {
public:
    virtual ~FormatterBase() = default;
};

}  // namespace Tanglow::Net
