#pragma once
// The names the board looks scene objects up by: the contract between the level scene's builder
// and the board. At level start the board reports any fixed name the scene lacks
// (GameManager::ReportMissingPieces).
#include <array>
#include <string>

namespace zentrel::scene_names {

// The three pipe styles, "Style_0" .. "Style_2"; the pipes "pipe_0" ..; the balls "Ball_0" ...
inline std::string Style(int i) { return "Style_" + std::to_string(i); }
inline std::string Pipe(int p) { return "pipe_" + std::to_string(p); }
inline std::string Ball(int k) { return "Ball_" + std::to_string(k); }

inline constexpr const char* kFire = "Fire";    // the bomb fuse's flame
inline constexpr const char* kTimer = "Timer";  // the countdown, its label child 0
inline constexpr const char* kMenuInGame = "MenuInGame";
inline constexpr const char* kBlueMenuPanel = "BlueMenuPanel";  // the result panel
inline constexpr const char* kWinEffect = "WinEffect";
inline constexpr const char* kExplosionAnim = "ExplosionAnim";  // the bomb's blast
inline constexpr const char* kExplosionSound = "Explosion";
inline constexpr const char* kUndoButton = "Undo_Btn";
inline constexpr const char* kUndoIcon = "rst";   // on the undo button
inline constexpr const char* kAdvertIcon = "TV";  // on the undo button: the advert offer
inline constexpr const char* kPipeCompleteEffect = "PipeCompleteEffect";
inline constexpr const char* kLuckyOne = "LuckyOne";  // a pipe dealt complete
inline constexpr const char* kTutorials = "Tutorials";

// Every fixed name above, in the order the setup looks them up.
inline constexpr std::array kFixed{kFire,          kTimer,      kMenuInGame,         kBlueMenuPanel, kWinEffect,
                                   kExplosionAnim, kUndoButton, kPipeCompleteEffect, kUndoIcon,      kAdvertIcon,
                                   kLuckyOne,      kTutorials,  kExplosionSound};

}  // namespace zentrel::scene_names
