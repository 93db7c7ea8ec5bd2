#include "rtf/RtfReader.h"

#include "base/CodePage1252.h"
#include "base/HexDigit.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Deeper groups are read as if their braces were absent, which keeps memory bounded.
constexpr std::size_t kMaxGroupDepth = 1000;
// Parameters saturate here; no real document comes close.
constexpr std::int64_t kMaxParameter = std::numeric_limits<std::int32_t>::max();
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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

enum class Destination : quint8 { Text,
                                  FontTable,
                                  ColorTable,
                                  Skipped };

struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;  // -1: the document's default font
    int color = -1; // -1: no colour chosen, the view's own
    int halfPoints = kDefaultHalfPoints;
    int unicodeSkip = 1;
};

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

class Reader {
public:
    Reader(const QByteArray& rtf, QTextDocument& document)
        : m_data(rtf.constData()), m_size(static_cast<std::size_t>(rtf.size())), m_cursor(&document)
    {
        m_stack.reserve(64);
        m_stack.emplace_back();
    }

    void run()
    {
        // One edit block: outside one, every insertion lays out its whole paragraph again.
        m_cursor.beginEditBlock();
        while (m_pos < m_size && !m_finished) {
            const char c = m_data[m_pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control(readControl());
                break;
            case '\r':
            case '\n':
                break;
            default:
                m_groupStart = false;
                rawByte(static_cast<unsigned char>(c));
                break;
            }
        }
        flush();
        m_cursor.endEditBlock();
    }

private:
    const State& state() const { return m_stack.back(); }

    // Every change of character formatting goes through here, so that text read so far is
    // written with the formatting it was read under.
    State& changeState()
    {
        flush();
        return m_stack.back();
    }

    // Reads what follows a backslash.
    Token readControl()
    {
        Token token;
        if (m_pos >= m_size)
            return token;
        const char c = m_data[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            if (c == '\'') {
                int value = 0;
                int digits = 0;
                while (digits < 2 && m_pos < m_size) {
                    const int h = hexDigitValue(char16_t(static_cast<unsigned char>(m_data[m_pos])));
                    if (h < 0)
                        break;
                    value = value * 16 + h;
                    ++digits;
                    ++m_pos;
                }
                token.kind = Token::Hex;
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
        if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < m_size && isDigit(m_data[m_pos])) {
            std::int64_t value = 0;
            while (m_pos < m_size && isDigit(m_data[m_pos])) {
                if (value <= kMaxParameter)
                    value = value * 10 + (m_data[m_pos] - '0');
                ++m_pos;
            }
            value = std::min(value, kMaxParameter);
            token.hasParameter = true;
            token.parameter = static_cast<int>(negative ? -value : value);
        }
        if (m_pos < m_size && m_data[m_pos] == ' ')
            ++m_pos;

        // Binary data is never text, not even a fallback: skip it here for every caller.
        if (token.name == "bin" && token.parameter > 0)
            m_pos += std::min(static_cast<std::size_t>(token.parameter), m_size - m_pos);
        return token;
    }

    void openGroup()
    {
        flush();
        if (m_stack.size() > kMaxGroupDepth)
            ++m_flatGroups;
        else
            m_stack.push_back(m_stack.back());
        m_groupStart = true;
    }

    void closeGroup()
    {
        flush();
        m_groupStart = false;
        if (m_flatGroups > 0) {
            --m_flatGroups;
            return;
        }
        if (m_stack.size() <= 1) // the base state stays
            return;
        if (state().destination == Destination::FontTable)
            commitFont();
        m_stack.pop_back();
        // The group opened by "{\rtf" has closed: the document ends here.
        if (m_stack.size() <= 1)
            m_finished = true;
    }

    void control(const Token& token)
    {
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        switch (token.kind) {
        case Token::None:
            return;
        case Token::Hex:
            if (token.hex >= 0)
                character(CodePage1252::toUnicode(static_cast<unsigned char>(token.hex)));
            return;
        case Token::Symbol:
            symbol(token.symbol, atGroupStart);
            return;
        case Token::ControlWord:
            controlWord(token);
            return;
        }
    }

    void symbol(char c, bool atGroupStart)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(QChar::fromLatin1(c));
            break;
        case '~':
            character(QChar(0x00A0));
            break;
        case '_':
            character(QChar(0x2011));
            break;
        case '*':
            // Only "{\*" marks a destination that may be skipped whole.
            if (atGroupStart)
                changeState().destination = Destination::Skipped;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        default: // "\-" optional hyphen and the symbols we do not show
            break;
        }
    }

    void controlWord(const Token& token)
    {
        if (state().destination == Destination::Skipped)
            return;
        const auto found = words().find(token.name);
        if (found == words().end())
            return;
        const int p = token.parameter;
        const bool on = !token.hasParameter || p != 0;
        switch (found->second.word) {
        case Word::FontTable:
            changeState().destination = Destination::FontTable;
            m_fontName.clear();
            break;
        case Word::ColorTable:
            changeState().destination = Destination::ColorTable;
            resetColorEntry();
            break;
        case Word::Skipped:
            changeState().destination = Destination::Skipped;
            break;
        case Word::Font:
            if (state().destination == Destination::FontTable)
                m_fontNumber = p;
            else
                changeState().font = p;
            break;
        case Word::DefaultFont:
            flush();
            m_defaultFont = p;
            break;
        case Word::FontSize:
            changeState().halfPoints = p > 0 ? std::min(p, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Word::Bold:
            changeState().bold = on;
            break;
        case Word::Italic:
            changeState().italic = on;
            break;
        case Word::Underline:
            changeState().underline = on;
            break;
        case Word::UnderlineNone:
            changeState().underline = false;
            break;
        case Word::Color:
            changeState().color = std::max(p, 0);
            break;
        case Word::Red:
            colorComponent(m_red, p);
            break;
        case Word::Green:
            colorComponent(m_green, p);
            break;
        case Word::Blue:
            colorComponent(m_blue, p);
            break;
        case Word::Plain: {
            State& s = changeState();
            const State defaults;
            s.bold = defaults.bold;
            s.italic = defaults.italic;
            s.underline = defaults.underline;
            s.font = defaults.font;
            s.color = defaults.color;
            s.halfPoints = defaults.halfPoints;
            break;
        }
        case Word::Pard: // no paragraph formatting is kept
            break;
        case Word::Par:
            paragraph();
            break;
        case Word::Line:
            if (state().destination == Destination::Text)
                m_pending.append(QChar::LineSeparator);
            break;
        case Word::Tab:
            if (state().destination == Destination::Text)
                m_pending.append(QLatin1Char('\t'));
            break;
        case Word::Unicode:
            unicode(token);
            break;
        case Word::UnicodeSkip:
            m_stack.back().unicodeSkip = std::max(p, 0);
            break;
        case Word::Character:
            character(QChar(found->second.character));
            break;
        }
    }

    void unicode(const Token& token)
    {
        // A value outside the signed 16-bit range is no character: let the fallback show.
        if (!token.hasParameter || token.parameter < -32768 || token.parameter > 65535)
            return;
        const int unit = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
        character(QChar(static_cast<char16_t>(unit)));
        skipFallback(state().unicodeSkip);
    }

    // Skips the stand-in for a \u character: each byte, escape or control word counts as
    // one, and a group boundary ends the stand-in early.
    void skipFallback(int count)
    {
        while (count > 0 && m_pos < m_size) {
            const char c = m_data[m_pos];
            if (c == '{' || c == '}')
                return;
            ++m_pos;
            if (c == '\r' || c == '\n')
                continue;
            if (c == '\\')
                readControl();
            --count;
        }
    }

    void rawByte(unsigned char byte)
    {
        if (byte == '\t') {
            if (state().destination == Destination::Text)
                m_pending.append(QLatin1Char('\t'));
            return;
        }
        if (byte < 0x20 || byte == 0x7F) // control bytes in junk are not text
            return;
        character(CodePage1252::toUnicode(byte));
    }

    void character(QChar c)
    {
        switch (state().destination) {
        case Destination::Text:
            m_pending.append(c);
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';'))
                commitFont();
            else
                m_fontName.append(c);
            break;
        case Destination::ColorTable:
            if (c == QLatin1Char(';')) {
                m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                resetColorEntry();
            }
            break;
        case Destination::Skipped:
            break;
        }
    }

    void paragraph()
    {
        if (state().destination != Destination::Text)
            return;
        flush();
        m_cursor.insertBlock(QTextBlockFormat(), format(state()));
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    void colorComponent(int& component, int value)
    {
        if (state().destination != Destination::ColorTable)
            return;
        component = std::clamp(value, 0, 255);
        m_colorGiven = true;
    }

    void resetColorEntry()
    {
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }

    QTextCharFormat format(const State& s) const
    {
        QTextCharFormat f;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontPointSize(s.halfPoints / 2.0);
        const auto family = m_fonts.constFind(s.font >= 0 ? s.font : m_defaultFont);
        if (family != m_fonts.cend())
            f.setFontFamilies(QStringList{*family});
        if (s.color >= 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
            f.setForeground(m_colors.at(s.color));
        return f;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, format(state()));
        m_pending.clear();
    }

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_finished = false;
    bool m_groupStart = false;

    std::vector<State> m_stack;
    std::size_t m_flatGroups = 0;

    QTextCursor m_cursor;
    QString m_pending;

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = 0;
    QString m_fontName;

    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
};

} // namespace

bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error)
{
    if (!rtf.startsWith("{\\rtf")) {
        if (error)
            *error = QStringLiteral("The text is not RTF: it does not start with \"{\\rtf\".");
        return false;
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}
