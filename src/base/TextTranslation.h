#pragma once
// The texts the core shows a user are written in Russian, the program's own language. The
// window or the command line installs a translator for the user's language; without one the
// Russian text is used. The core marks its tables of texts with QT_TRANSLATE_NOOP and asks
// for a text by Texts::translate, so that lupdate finds both (standard library only).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(Scope, Text) Text
#endif

// Gets the context and the Russian source text; returns the translation, or an empty text
// when it has none.
using TTextTranslator = std::function<std::string(const char* Context, const char* Source)>;
void SetTextTranslator(TTextTranslator Translator);
// Counts the translators installed, from 1: texts kept translated are translated again when it
// changes.
std::uint64_t TextTranslatorGeneration();

namespace Texts {
// The text Source of Context in the user's language (Source itself without a translation).
std::string translate(const char* Context, const char* Source);
} // namespace Texts

// Text with "%1" .. "%9" replaced by Args in one pass (an argument's own "%1" stays as it is);
// "%" followed by anything else stays.
std::string FormatText(std::string_view Text, std::initializer_list<std::string_view> Args);
