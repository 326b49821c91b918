#pragma once
#include <typeinfo>

#include "wire/codec/FormatterBase.h"
#include "wire/codec/GeneratedResolverGetFormatterHelper.h"
#include "wire/codec/IMessagePackFormatter.h"

namespace Tanglow::Common {

// The resolver of the system's own types. Each type's codec is looked up once, on first request,
// and then taken from a per-type cache (a none answer is cached too). Codecs live for the run.
class GeneratedResolver {
public:
    static const GeneratedResolver& Instance();

    template <class T>
    const Net::IMessagePackFormatter<T>* GetFormatter() const {
        // Function statics: filled at most once per type, safely when threads race.
        static const Net::IMessagePackFormatter<T>* const cached = [] {
            const Net::FormatterBase* codec =
                GeneratedResolverGetFormatterHelper::GetFormatter(typeid(T)).release();
            return dynamic_cast<const Net::IMessagePackFormatter<T>*>(codec);
        }();
        return cached;
    }

private:
    GeneratedResolver() = default;
};

}  // namespace Tanglow::Common
