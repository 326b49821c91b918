// A label's text from a server or the language tables: what is drawn is what the label's visible
// text reads, and every styled range lies inside it, in order.
#include "engine/render/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/TextGraphic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    engine::RichText r = engine::RichText::Parse(source, 20.f);
    if (r.text != engine::TextGraphic::StripTags(source)) std::abort();
    for (const auto& span : r.spans) {
        if (span.begin >= span.end || span.end > r.text.size()) std::abort();
        if (span.kind == engine::RichText::Span::Kind::Size && !(span.size > 0.f)) std::abort();
    }
    return 0;
}
