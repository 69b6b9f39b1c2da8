/*
 * Looks up texts in the user's language through one process-wide translator and falls back to the
 * source text. Installing a translator also raises a counter, so holders of translated texts can
 * tell that theirs are stale. FormatText then fills the numbered places of a text.
 */
#include "TextTranslation.h"

#include <atomic>
#include <utility>

namespace {

TTextTranslator& Translator() {
    static TTextTranslator T;
    return T;
}

std::atomic<std::uint64_t> Generation{1};

} // namespace

void SetTextTranslator(TTextTranslator ATranslator) {
    Translator() = std::move(ATranslator);
    ++Generation;
}

std::uint64_t TextTranslatorGeneration() {
    return Generation.load(std::memory_order_acquire);
}

std::string Texts::translate(const char* Context, const char* Source) {
    if (Translator()) {
        std::string Translated = Translator()(Context, Source);
        if (!Translated.empty())
            return Translated;
    }
    return Source;
}

std::string FormatText(std::string_view Text, std::initializer_list<std::string_view> Args) {
    std::string Result;
    Result.reserve(Text.size() + 16 * Args.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '%' && I + 1 < Text.size() && Text[I + 1] >= '1' && Text[I + 1] <= '9') {
            const auto N = static_cast<std::size_t>(Text[I + 1] - '1');
            // With one argument "%2" fails this test, so "%" is copied here and "2" on the next
            // turn.
            if (N < Args.size()) {
                Result.append(Args.begin()[N]);
                ++I;
                continue;
            }
        }
        Result.push_back(C);
    }
    return Result;
}
