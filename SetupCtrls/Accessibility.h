#pragma once
// Installs, once per process, the accessible interfaces of the board's circles, the board
// image and the hardware drawings.

void installSetupAccessibility();
