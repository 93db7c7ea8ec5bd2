#pragma once
// Makes the setup components known to the page loader by their class names, and to
// assistive technologies by their accessible interfaces.

void registerSetupComponents();
