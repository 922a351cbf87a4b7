#pragma once
// The page around the game, seen from C++: the canvas, pointer presses on it, the message area
// and what the page's own asynchronous work (sharing, the clipboard) reported since last asked.
#include <string>
#include <vector>

#include "engine/world.h"

namespace zen::web {

// Listens for presses on the canvas (mouse, touch and pen alike, through pointer events), and
// silences the sound while the tab is hidden.
void InstallPointerInput();
// False while the page is hidden or shows its turn-your-phone picture, or was hidden since the
// last call: the game's clock stops then.
bool GamePlayable();
// The oldest press not yet taken, in canvas pixels; one per frame, so none is lost. A release
// waits behind the press before it.
bool TakePress(float& x, float& y);
bool TakeRelease(float& x, float& y);
// The oldest key not yet taken (None when there is none).
KeyPress TakeKey();
// Sizes the canvas's pixels to its size on the page times devicePixelRatio; gives that size.
void FitCanvas(int& width, int& height);
// Shows a message in the page instead of the canvas (the game cannot run here).
void ShowFatal(const std::string& text);
// Tells the page the game is up (the loading screen goes, the test hook may be used).
void SignalReady();
// Lines the page logged for the game since the previous call, oldest first.
std::vector<std::string> TakePageLog();
// Sets the page's lang and dir ("fa" is right to left) for the language the game shows.
void SetPageLanguage(const char* code);
// The page address's `name` query value ("" when absent).
std::string QueryValue(const std::string& name);
// The page's whole address.
std::string Address();

}  // namespace zen::web
