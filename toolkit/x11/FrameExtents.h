#pragma once
// The frame a window manager puts around our top-level windows, known before the window is
// mapped. Windows placed or clamped by their outer size need it before they first show: Qt
// learns a frame only once the window manager has reparented the window.

#include <QMargins>
#include <Qt>
#include <optional>

namespace FrameExtents {

// The frame a window of these flags gets: what a mapped window of ours with the same flags
// had, else the window manager's estimate (asked once per set of flags), or on platforms
// that draw frames themselves the platform's. No margins on X11 without a window manager;
// nullopt where a window manager runs but does not tell, so the caller corrects itself once
// the window is mapped.
std::optional<QMargins> expected(Qt::WindowFlags flags);

// Asks now for the frame of windows of these flags, so that the window manager answers while
// the program goes on starting and expected() finds the answer waiting.
void prefetch(Qt::WindowFlags flags);
// Gives up the requests not yet needed; their windows must go before the application does.
void dropPending();

// Records the frame of a mapped window in its normal state.
void remember(Qt::WindowFlags flags, QMargins frame);

// Whether expected() asks the window manager or the platform; off, it behaves as a window
// manager that does not answer. Forgets what it knew; returns the previous setting.
bool setAskWindowManager(bool ask);

} // namespace FrameExtents
