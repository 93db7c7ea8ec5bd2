#pragma once
// The printed settings summary: the header line, the photograph with its circles, and for
// each option group its title, its state in words and its panel as the popup shows it.

#include "SettingsSummary.h"

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

namespace SummaryPrinter {

// Prints onto printer, starting new pages as they fill; false, with the reason in error,
// when the printer cannot be opened.
bool print(QPrinter& printer, const QString& heading, QWidget* page, const QList<SettingsSummary::Group>& groups,
           QString& error);

} // namespace SummaryPrinter
