/*
 * Fills a QTextDocument from RTF bytes. The reader takes bytes and tokens from the lexer and sends
 * them to handlers, which gather text in m_pending. Each open group has a copy of the formatting
 * state on a stack, so what a group sets ends with it. flush writes the gathered text with the top
 * state, so it must run before that state changes or is popped. Font and colour tables come
 * through the same character path and are looked up when text is written, so they must precede the
 * text that uses them.
 */
#include "rtf/RtfReader.h"

#include "base/CodePage1252.h"
#include "rtf/RtfLexer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

// Deeper groups are read as if their braces were absent, which keeps memory bounded.
constexpr std::size_t kMaxGroupDepth = 1000;
// Sizes are in half points: 24 is 12 points.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;

enum class Destination : quint8 { Text,
                                  FontTable,
                                  ColorTable,
                                  Skipped };

// Copied whole when a group opens, so every field here is restored when the group closes.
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

class Reader {
public:
    Reader(const QByteArray& rtf, QTextDocument& document)
        : m_input(rtf.constData(), static_cast<std::size_t>(rtf.size())), m_cursor(&document)
    {
        m_stack.reserve(64);
        // The base state is never popped, since state() needs an element to return.
        m_stack.emplace_back();
    }

    void run()
    {
        // One edit block: outside one, every insertion lays out its whole paragraph again.
        m_cursor.beginEditBlock();
        // Bytes after the close of the outermost group are not read.
        while (!m_input.atEnd() && !m_finished) {
            const char c = m_input.take();
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control(m_input.readControl());
                break;
            // A bare line break is only layout of the source. It leaves m_groupStart alone, so
            // "{", a line break and "\*" still mark a destination.
            case '\r':
            case '\n':
                break;
            default:
                m_groupStart = false;
                rawByte(static_cast<unsigned char>(c));
                break;
            }
        }
        // Input cut off inside a group leaves text waiting here.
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

    void openGroup()
    {
        flush();
        // The base state counts too, so the stack holds at most 1001 entries. Deeper groups are
        // only counted, and what they set lasts until the nearest group on the stack closes.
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
        // Uncounted first, because the groups not on the stack are the innermost ones; this keeps
        // later braces paired with their own states.
        if (m_flatGroups > 0) {
            --m_flatGroups;
            return;
        }
        if (m_stack.size() <= 1) // the base state stays
            return;
        // Keeps a font name that no semicolon ended; after a semicolon the name is empty and
        // nothing is added. It must come before the pop, while the closing group's destination is
        // still on top.
        if (state().destination == Destination::FontTable)
            commitFont();
        m_stack.pop_back();
        // The group opened by "{\rtf" has closed: the document ends here.
        if (m_stack.size() <= 1)
            m_finished = true;
    }

    void control(const Rtf::Token& token)
    {
        // Taken before it is cleared: the first control after a brace uses it up, so in "{\b\*"
        // the star marks nothing.
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        switch (token.kind) {
        case Rtf::Token::None:
            return;
        case Rtf::Token::Hex:
            // A malformed escape has hex -1 and is dropped.
            if (token.hex >= 0)
                character(CodePage1252::toUnicode(static_cast<unsigned char>(token.hex)));
            return;
        case Rtf::Token::Symbol:
            symbol(token.symbol, atGroupStart);
            return;
        case Rtf::Token::ControlWord:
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
            // An escaped brace or backslash takes the ordinary character path, so it also works
            // within a font name.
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
            // A backslash before a line break acts like \par.
            paragraph();
            break;
        default: // "\-" optional hyphen and the symbols we do not show
            break;
        }
    }

    void controlWord(const Rtf::Token& token)
    {
        // Nothing in a skipped group may change the state, not even a word naming another
        // destination. Skipping ends when the group's state is popped.
        if (state().destination == Destination::Skipped)
            return;
        const Rtf::WordInfo* found = Rtf::findWord(token.name);
        if (!found)
            return;
        const int p = token.parameter;
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !token.hasParameter || p != 0;
        switch (found->word) {
        case Rtf::Word::FontTable:
            changeState().destination = Destination::FontTable;
            m_fontName.clear();
            break;
        case Rtf::Word::ColorTable:
            changeState().destination = Destination::ColorTable;
            resetColorEntry();
            break;
        case Rtf::Word::Skipped:
            changeState().destination = Destination::Skipped;
            break;
        case Rtf::Word::Font:
            // In the font table the number names the entry being defined; elsewhere it selects a
            // font.
            if (state().destination == Destination::FontTable)
                m_fontNumber = p;
            else
                changeState().font = p;
            break;
        case Rtf::Word::DefaultFont:
            // The default font is outside the state, but waiting text that uses it must be written
            // before it changes.
            flush();
            m_defaultFont = p;
            break;
        case Rtf::Word::FontSize:
            // "\fs5000" is held to 3276, which is 1638 points; zero, a negative or a missing
            // number gives the default 24.
            changeState().halfPoints = p > 0 ? std::min(p, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Rtf::Word::Bold:
            changeState().bold = on;
            break;
        case Rtf::Word::Italic:
            changeState().italic = on;
            break;
        case Rtf::Word::Underline:
            changeState().underline = on;
            break;
        case Rtf::Word::UnderlineNone:
            changeState().underline = false;
            break;
        case Rtf::Word::Color:
            changeState().color = std::max(p, 0);
            break;
        case Rtf::Word::Red:
            colorComponent(m_red, p);
            break;
        case Rtf::Word::Green:
            colorComponent(m_green, p);
            break;
        case Rtf::Word::Blue:
            colorComponent(m_blue, p);
            break;
        case Rtf::Word::Plain: {
            // Only character formatting is reset. The destination and unicodeSkip stay: resetting
            // the whole state would turn a table being read into body text.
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
        case Rtf::Word::Pard: // no paragraph formatting is kept
            break;
        case Rtf::Word::Par:
            paragraph();
            break;
        case Rtf::Word::Line:
            // The separator breaks the line within the same paragraph, while \par starts a new
            // block.
            if (state().destination == Destination::Text)
                m_pending.append(QChar::LineSeparator);
            break;
        case Rtf::Word::Tab:
            if (state().destination == Destination::Text)
                m_pending.append(QLatin1Char('\t'));
            break;
        case Rtf::Word::Unicode:
            unicode(token);
            break;
        case Rtf::Word::UnicodeSkip:
            // No flush is needed, since this count does not affect how waiting text looks.
            m_stack.back().unicodeSkip = std::max(p, 0);
            break;
        case Rtf::Word::Character:
            character(QChar(found->character));
            break;
        }
    }

    void unicode(const Rtf::Token& token)
    {
        // A value outside the signed 16-bit range is no character: let the fallback show.
        if (!token.hasParameter || token.parameter < -32768 || token.parameter > 65535)
            return;
        // Code units above 32767 may be written as signed numbers: -10179 + 65536 = 55357, or
        // 0xD83D, the first half of a surrogate pair.
        const int unit = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
        character(QChar(static_cast<char16_t>(unit)));
        skipFallback(state().unicodeSkip);
    }

    // Skips the stand-in for a \u character: each byte, escape or control word counts as
    // one, and a group boundary ends the stand-in early.
    void skipFallback(int count)
    {
        while (count > 0 && !m_input.atEnd()) {
            const char c = m_input.peek();
            // The brace is left in the input, so that run still opens or closes the group.
            if (c == '{' || c == '}')
                return;
            m_input.take();
            // Line breaks are passed over without counting.
            if (c == '\r' || c == '\n')
                continue;
            if (c == '\\')
                m_input.readControl();
            --count;
        }
    }

    void rawByte(unsigned char byte)
    {
        // A tab counts only in body text; it never gets into a font name.
        if (byte == '\t') {
            if (state().destination == Destination::Text)
                m_pending.append(QLatin1Char('\t'));
            return;
        }
        if (byte < 0x20 || byte == 0x7F) // control bytes in junk are not text
            return;
        // Bytes above 0x7F are read as Windows-1252, whatever code page the document names.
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
                // Each semicolon adds one entry, so the list index is the number \cf uses. An
                // entry without components, such as a leading lone semicolon, adds an invalid
                // colour that holds its place.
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
        // The waiting text belongs to the paragraph that ends here, so it goes in before the new
        // block.
        flush();
        // The new block gets the current character format, so even an empty paragraph has the
        // right height.
        m_cursor.insertBlock(QTextBlockFormat(), format(state()));
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        // A blank name adds nothing, and a repeated number replaces the earlier name.
        if (!name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    void colorComponent(int& component, int value)
    {
        if (state().destination != Destination::ColorTable)
            return;
        component = std::clamp(value, 0, 255);
        // Tells black given as three zeros from an entry that names no colour.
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
        // Dividing by 2.0 keeps halves: 25 becomes 12.5 points.
        f.setFontPointSize(s.halfPoints / 2.0);
        // A number missing from the table sets no family, which leaves the document's own font.
        const auto family = m_fonts.constFind(s.font >= 0 ? s.font : m_defaultFont);
        if (family != m_fonts.cend())
            f.setFontFamilies(QStringList{*family});
        // An index past the table or an invalid entry sets no foreground, so the view's colour
        // shows.
        if (s.color >= 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
            f.setForeground(m_colors.at(s.color));
        return f;
    }

    void flush()
    {
        // Returning early makes it cheap to call this before every change.
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, format(state()));
        m_pending.clear();
    }

    // Points into the caller's byte array, which must live and stay unchanged as long as the
    // reader.
    Rtf::Lexer m_input;
    bool m_finished = false;
    bool m_groupStart = false;

    std::vector<State> m_stack;
    // Open groups beyond the depth limit, which have no state on the stack.
    std::size_t m_flatGroups = 0;

    QTextCursor m_cursor;
    // Text read but not yet inserted, all of it under the formatting of the top state.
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
    // Tested before the document is touched, so refused text leaves the old content in place.
    if (!rtf.startsWith("{\\rtf")) {
        if (error)
            *error = QStringLiteral("The text is not RTF: it does not start with \"{\\rtf\".");
        return false;
    }
    const bool undo = document.isUndoRedoEnabled();
    // Keeps the load from becoming an undo step; the earlier setting is put back below.
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    // Past the opening check nothing fails: damaged or cut-off input gives whatever text could be
    // read.
    return true;
}
