#pragma once
// The texts of the setup supporter's windows, put together from fixed phrases and the
// page's settings. Pure functions, so every byte can be checked without a window.

#include <QByteArray>
#include <QString>

namespace SupportTexts {

struct HelpSettings {
    QString companyName;
    QString cardName;
    QString seriesSuffix; // " Series" or empty
    bool multiPort = false;
    bool listsCards = false; // the page lists installed cards (OnGetCardString assigned)
};

// The help window's rich text (RTF) in code page 1252.
QByteArray helpText(const HelpSettings& settings);

// The technical-support text: two paragraphs separated by CR LF CR LF.
QString techSupportText(const QString& companyName, const QString& callHow);

// The header line over the main window.
QString headerText(const QString& cardName, bool series, bool cardFound);

QString displayPCICaption(const QString& cardName);
QString pciFormCaption(const QString& cardName);
// The installed-cards list's last line when the driver reports more cards than it shows.
QString moreCardsLine(qint64 more);

// A calibration status line: "Channel " + decimal channel + tab + text.
QString channelLine(quint8 channel, const QString& text);

// Encodes text in code page 1252; characters it lacks become '?'.
QByteArray toCp1252(const QString& text);

} // namespace SupportTexts
