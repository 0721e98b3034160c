// Rectangle, line and rotation geometry on the platform's integer coordinates.
#pragma once

#include <cstdint>

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// A rectangle that may be rotated: its corners in this order.
struct TRotRect {
  TPoint TopLeft, TopRight, BottomRight, BottomLeft;
  bool operator==(const TRotRect&) const = default;
};

struct TLine {
  TPoint _Begin, _End;
};

// Nothing to load: the geometry is part of the program. Kept so that the start-up reads the
// same for every support layer.
void InitGeometricsLib(const char* libraryPath);
void FreeGeometrics();

int32_t Geom_RectWidth(const TRect& rect);
int32_t Geom_RectHeight(const TRect& rect);
// The area of the normalised rectangle.
uint32_t Geom_RectArea(const TRect& rect);
// Left not right of Right, Top not below Bottom.
void Geom_NormalizeRect(TRect& rect);
void Geom_RectMidPoint(const TRect& rect, TPoint& mid);
void Geom_MoveRect(TRect& rect, int32_t dX, int32_t dY);
void Geom_InflateRect(TRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Centres the rectangle (keeping its size) in an area of the given size at (0, 0).
void Geom_CenterRectangle(uint32_t areaWidth, uint32_t areaHeight, TRect& rect);
// Shrinks the rectangle, keeping its aspect ratio, until it fits an area of the given size at
// (0, 0); a rectangle that fits keeps its size. It is placed at (0, 0), or centred with bCenter.
// A rectangle without width or height becomes empty.
void Geom_FitRectangleIntoArea(uint32_t areaWidth, uint32_t areaHeight, TRect& rect, bool bCenter);
// Scales the rectangle up or down, keeping its aspect ratio, to the largest size that fits the
// area; placed as by Geom_FitRectangleIntoArea.
void Geom_StretchRectangleIntoArea(uint32_t areaWidth, uint32_t areaHeight, TRect& rect, bool bCenter);

// Scales the values so that they add up to fpTotal exactly (the last non-zero value takes the
// rounding rest). Negative and non-finite values count as 0; when nothing is left to scale,
// every value gets an equal share.
void Geom_NormalizeDoublePrecisionSet(double* lpSet, uint32_t nCount, double fpTotal);

double Geom_DegToRad(double degrees);
double Geom_RadToDeg(double radians);
// Rotations by `angle` degrees, counter-clockwise on the screen (y grows downwards), about
// `centre`; coordinates are rounded to the nearest integer.
void Geom_RotatePoint(TPoint& point, double angle, const TPoint& centre);
void Geom_RotateLine(TLine& line, double angle, const TPoint& centre);
void Geom_RotateRect(TRotRect& rect, double angle, const TPoint& centre);
void Geom_RotateRectByMidPoint(TRotRect& rect, double angle);
void Geom_RectToRotable(const TRect& rect, TRotRect& rotable);
// The smallest rectangle holding the four corners.
void Geom_RotableToRect(const TRotRect& rotable, TRect& rect);
void Geom_RotRectMidPoint(const TRotRect& rect, TPoint& mid);
// Whether the point lies inside the rotated rectangle or on its border.
bool Geom_PtInRotRect(const TRotRect& rect, TPoint point);
double Geom_LineLength(const TLine& line);
