/*
 * Splits what follows a backslash in RTF into one token and moves the position past it, then maps
 * control words to what the reader does with them. Each byte is read only after a check against
 * the size. A token's name is a view into the input, so the input must outlive the token.
 */
#include "rtf/RtfLexer.h"

#include "base/HexDigit.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace Rtf {

namespace {

// Parameters saturate here; no real document comes close.
constexpr std::int64_t kMaxParameter = std::numeric_limits<std::int32_t>::max();

// Plain ASCII ranges, so neither the locale nor a negative char changes the answer.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Built on first use and then constant, so pointers into it stay valid. Names are case-sensitive.
const std::unordered_map<std::string_view, WordInfo>& words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = {
        {"fonttbl", {Word::FontTable}},
        {"colortbl", {Word::ColorTable}},
        // Destinations whose content is not body text.
        {"info", {Word::Skipped}},
        {"stylesheet", {Word::Skipped}},
        {"listtable", {Word::Skipped}},
        {"listoverridetable", {Word::Skipped}},
        {"revtbl", {Word::Skipped}},
        {"rsidtbl", {Word::Skipped}},
        {"filetbl", {Word::Skipped}},
        {"pict", {Word::Skipped}},
        {"object", {Word::Skipped}},
        {"objdata", {Word::Skipped}},
        {"fldinst", {Word::Skipped}},
        {"header", {Word::Skipped}},
        {"headerl", {Word::Skipped}},
        {"headerr", {Word::Skipped}},
        {"headerf", {Word::Skipped}},
        {"footer", {Word::Skipped}},
        {"footerl", {Word::Skipped}},
        {"footerr", {Word::Skipped}},
        {"footerf", {Word::Skipped}},
        {"footnote", {Word::Skipped}},
        {"annotation", {Word::Skipped}},
        {"xe", {Word::Skipped}},
        {"tc", {Word::Skipped}},
        {"f", {Word::Font}},
        {"deff", {Word::DefaultFont}},
        {"fs", {Word::FontSize}},
        {"b", {Word::Bold}},
        {"i", {Word::Italic}},
        {"ul", {Word::Underline}},
        {"ulnone", {Word::UnderlineNone}},
        {"cf", {Word::Color}},
        {"red", {Word::Red}},
        {"green", {Word::Green}},
        {"blue", {Word::Blue}},
        {"plain", {Word::Plain}},
        {"pard", {Word::Pard}},
        {"par", {Word::Par}},
        {"line", {Word::Line}},
        {"tab", {Word::Tab}},
        {"u", {Word::Unicode}},
        {"uc", {Word::UnicodeSkip}},
        {"emdash", {Word::Character, 0x2014}},
        {"endash", {Word::Character, 0x2013}},
        {"bullet", {Word::Character, 0x2022}},
        {"lquote", {Word::Character, 0x2018}},
        {"rquote", {Word::Character, 0x2019}},
        {"ldblquote", {Word::Character, 0x201C}},
        {"rdblquote", {Word::Character, 0x201D}},
    };
    return table;
}

} // namespace

Token Lexer::readControl()
{
    Token token;
    // A backslash as the last byte gives a token of kind None.
    if (m_pos >= m_size)
        return token;
    const char c = m_data[m_pos];
    // A control symbol is this one byte: it takes no number, and a space after it is text.
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_size) {
                // Going through unsigned char keeps bytes above 0x7F from becoming negative.
                const int h = hexDigitValue(char16_t(static_cast<unsigned char>(m_data[m_pos])));
                // The byte that is no hex digit is not taken: after "\'4z" the z is still to be
                // read, and hex is -1.
                if (h < 0)
                    break;
                value = value * 16 + h;
                ++digits;
                ++m_pos;
            }
            token.kind = Token::Hex;
            // "\'e9" gives 14 * 16 + 9 = 233.
            token.hex = digits == 2 ? value : -1;
            return token;
        }
        token.kind = Token::Symbol;
        token.symbol = c;
        return token;
    }

    const std::size_t start = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    token.kind = Token::ControlWord;
    token.name = std::string_view(m_data + start, m_pos - start);

    bool negative = false;
    // A minus belongs to the word only before a digit; in "\b-x" it stays in the text.
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_size && isDigit(m_data[m_pos])) {
        std::int64_t value = 0;
        while (m_pos < m_size && isDigit(m_data[m_pos])) {
            // Growth stops once the value passes the limit, so it stays far below overflow in 64
            // bits. The remaining digits are still taken, or they would show up as text.
            if (value <= kMaxParameter)
                value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        value = std::min(value, kMaxParameter);
        token.hasParameter = true;
        // The smallest result is -2147483647, which fits an int.
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // One space ends the word and belongs to it; a second one is text.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;

    // Binary data is never text, not even a fallback: skip it here for every caller.
    if (token.name == "bin" && token.parameter > 0)
        m_pos += std::min(static_cast<std::size_t>(token.parameter), m_size - m_pos);
    return token;
}

const WordInfo* findWord(std::string_view name)
{
    const auto found = words().find(name);
    return found == words().end() ? nullptr : &found->second;
}

} // namespace Rtf
