#include "wire/codec/GeneratedResolver.h"

namespace Tanglow::Common {

const GeneratedResolver& GeneratedResolver::Instance() {
    static const GeneratedResolver instance;
    return instance;
}

}  // namespace Tanglow::Common
