/*
 * Assembles the fixed wording of the support windows around the card and company names it is
 * given. Each function works from its arguments alone and keeps no state, so they can be called in
 * any order. The help text is the exception in form: it is RTF in code page 1252 bytes, with names
 * converted on the way in, while the others return plain Unicode strings.
 */
#include "SupportTexts.h"

#include "base/CodePage1252.h"

namespace SupportTexts {
namespace {

// Line breaks in RTF source are ignored by a reader, so these only split the source; visible
// paragraphs come from \par.
const QByteArray crlf = QByteArrayLiteral("\r\n");

} // namespace

QByteArray toCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Converts one UTF-16 unit at a time, so a character outside the basic plane goes through as
    // two separate halves.
    for (QChar c : text)
        bytes.append(CodePage1252::fromUnicode(c.unicode()));
    return bytes;
}

QByteArray helpText(const HelpSettings& settings)
{
    const QByteArray cardName = toCp1252(settings.cardName);
    QByteArray rtf;
    // The header declares code page 1252, which is why inserted names must be converted first. The
    // colour table has no empty first entry, so \cf0 is the dark grey and \cf1 to \cf3 are yellow,
    // blue and red; reordering it recolours the text below. Sizes are in half-points: \fs32 is 16
    // point.
    rtf += R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
           R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
           R"(\viewkind4\uc1\pard\f0\fs32\cf0)"
        + crlf + R"({\b )";
    rtf += toCp1252(settings.companyName) + ' ' + cardName + toCp1252(settings.seriesSuffix);
    rtf += R"( Settings Program}\par\par\fs24)" + crlf;
    rtf += "This program will help you configure the option jumpers and settings associated with this "
           "product. You should have the product in-hand when first using this program."
           R"(\par\par)"
        + crlf;
    rtf += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)"
        + crlf;
    rtf += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard )"
           R"(and optional features of the product family.\par\par)"
        + crlf;
    rtf += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require )"
           "actually controlling the hardware device. Run this settings program again once the card "
           "is installed. ";
    rtf += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, )"
           R"(then perform the {\cf3 calibration circles}.\par\par)"
        + crlf;
    rtf += R"(Mouse over the highlight circles to see configuration or information popups for )"
           R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to )"
           "make its popup remain on-screen. ";
    rtf += R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)"
        + crlf;
    // Both optional paragraphs balance their own braces, so leaving either out keeps the document
    // well formed. The first space after \emdash ends the control word and the second is printed.
    if (settings.multiPort) {
        rtf += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
               "configuration options for each port are handled identically; ";
        rtf += "this program only shows the setup once, but you need to perform this setup for each "
               R"(group of options on your device.\par\par)"
            + crlf;
    }
    if (settings.listsCards) {
        // Quotes the wording that displayPCICaption builds; change the two together.
        rtf += "To see a list of " + cardName + " cards installed, click \"Display " + cardName
            + R"( Cards Installed" under the File menu.\par\par)" + crlf;
    }
    // Closes the group opened by the very first brace.
    rtf += "}";
    return rtf;
}

QString techSupportText(const QString& companyName, const QString& callHow)
{
    // callHow lands in mid-sentence after "You can call us", so it must be a phrase that reads on
    // from there.
    return QStringLiteral("There are several ways to get technical support. First and fastest is to "
                          "skim the relevant sections of the manual. However, some questions require "
                          "personal assistance, and ")
        + companyName + QStringLiteral(" stands ready to provide that help. You can call us ") + callHow
        + QStringLiteral(" for any of your product questions.\r\n\r\n"
                         "In order to provide the best and fastest support possible, we ask that you "
                         "be at your computer when you call, and have the ")
        + companyName + QStringLiteral(" product manual and Software Master CD at hand.");
}

QString headerText(const QString& cardName, bool series, bool cardFound)
{
    if (cardFound)
        return cardName + (series ? QStringLiteral(" Series") : QString()) + QStringLiteral(" Settings Program");
    // The word "Card" comes with the series wording: "No X Series Card Found" against "No X
    // Found".
    return QStringLiteral("No ") + cardName + (series ? QStringLiteral(" Series Card") : QString())
        + QStringLiteral(" Found");
}

QString displayPCICaption(const QString& cardName)
{
    return QStringLiteral("Display ") + cardName + QStringLiteral(" Cards Installed");
}

QString pciFormCaption(const QString& cardName)
{
    return cardName + QStringLiteral(" Cards installed");
}

QString moreCardsLine(qint64 more)
{
    // more is the count left over: with 300 reported and 256 listed, 44 gives "44 more cards".
    // Zero takes the plural form too.
    return more == 1 ? QStringLiteral("\u2026 and 1 more card reported by the driver")
                     : QStringLiteral("\u2026 and %1 more cards reported by the driver").arg(more);
}

QString channelLine(quint8 channel, const QString& text)
{
    // The quint8 is promoted to int, so channel 7 prints as the digit 7 and not as a character
    // code.
    return QStringLiteral("Channel ") + QString::number(channel) + QLatin1Char('\t') + text;
}

} // namespace SupportTexts
