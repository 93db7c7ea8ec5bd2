#pragma once
// Makes the setup components known to the page loader by their class names.

void registerSetupComponents();
