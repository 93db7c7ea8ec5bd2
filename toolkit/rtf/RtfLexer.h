#pragma once
// RTF's lexical layer: the bytes read as group marks, control words, control symbols, hex
// escapes and plain bytes, and the control words the reader acts on.

#include <cstddef>
#include <string_view>

namespace Rtf {

struct Token {
    enum Kind { None,
                ControlWord,
                Symbol,
                Hex } kind = None;
    std::string_view name;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    int hex = -1;
};

// Reads the bytes one item at a time, never past their end.
class Lexer {
public:
    Lexer(const char* data, std::size_t size)
        : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    // The next byte, not taken; only when not at the end.
    char peek() const { return m_data[m_pos]; }
    // The next byte, taken; only when not at the end.
    char take() { return m_data[m_pos++]; }
    // Reads what follows a backslash.
    Token readControl();

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

enum class Word {
    FontTable,
    ColorTable,
    Skipped,
    Font,
    DefaultFont,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Color,
    Red,
    Green,
    Blue,
    Plain,
    Pard,
    Par,
    Line,
    Tab,
    Unicode,
    UnicodeSkip,
    Character,
};

struct WordInfo {
    Word word;
    char16_t character = 0;
};

// What the reader does with a control word; null for the words it ignores.
const WordInfo* findWord(std::string_view name);

} // namespace Rtf
