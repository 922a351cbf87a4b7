// Building blocks for the families the page makes a step at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/families.h"

namespace zentrel::assets {

// `make` in one step.
std::unique_ptr<Steps> OneStep(std::function<void(Output&)> make);

// One generated picture, and how many rows the page draws of it a step.
struct Picture {
    const char* relative;  // not a string: the pictures stay constants, so a program that draws a few of them links only those
    int width, height;
    int band;
    void (*draw)(Canvas&);
};
// Draws it whole and writes it (the one-go form).
void MakePicture(Output& out, const Picture& picture);
// Draws it again for each band of rows, top down, then writes it. Every pixel goes through the
// same operations as when drawn whole, so the file is the same.
std::unique_ptr<Steps> PictureInBands(const Picture& picture);
// Rows [from, to) of `picture` drawn on their own (the page's workers draw a band each): the
// premultiplied floats of those rows.
std::vector<float> DrawRowsApart(const Picture& picture, int from, int to);
// Those rows as a page's art worker hands them over: in 8 bits as the picture's file holds them
// when `bytes` asks for that and every pixel of them shows (`inBytes`, `rgba`), else as their
// premultiplied floats (`floats`).
struct WorkerRows {
    bool inBytes = false;
    std::vector<float> floats;
    std::vector<std::uint8_t> rgba;
};
WorkerRows DrawRowsForWorker(const Picture& picture, int from, int to, bool bytes);
// Writes `picture` from the floats of all its rows, the bands put together top down.
void WriteAssembled(Output& out, const Picture& picture, std::vector<float> premultiplied);
// The parts' steps one after another.
std::unique_ptr<Steps> InTurn(std::vector<std::unique_ptr<Steps>> parts);

}  // namespace zentrel::assets
