#pragma once
// kpx360-page to-ui, from-ui and format: the conversions between a page and a Qt Designer
// form, and the page's canonical form. Each returns 0 when written, 1 for a fault it printed,
// 2 for a wrong call.

namespace ConvertCommands {

int toUi(int argc, char** argv);
int fromUi(int argc, char** argv);
int format(int argc, char** argv);

} // namespace ConvertCommands
