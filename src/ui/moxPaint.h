#pragma once
// Painting routines shared by the windows.
#include "Colors.h"

class QPainter;
class QRect;

// Fills Rect with a two-colour gradient: FromColor at the left edge and ToColor at the right
// edge (Horizontal), or from the top edge to the bottom edge. Colours are 24-bit colour
// values, red in the low byte.
void FillGradient(QPainter& DC, const QRect& Rect, TColor FromColor, TColor ToColor,
                  bool Horizontal);
