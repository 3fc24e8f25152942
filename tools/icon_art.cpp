#include "tools/icon_art.h"

#include <cmath>
#include <functional>

namespace resource_generator {

namespace {

using vintrel::Colour;

// The clock is laid out on a 16 x 16 grid of cells, each painted as a uniform 3 x 3 block. The
// platform shrinks the single 48-pixel image for the small icon by combining or sampling 3 x 3
// blocks (and for the 32-pixel icon by taking 2 of every 3 pixels), so uniform blocks come out
// exactly as the grid at 16 and 32 pixels, whichever way the scaling works.
constexpr int kGrid = 16;
constexpr int kBlock = kIconSize / kGrid;

constexpr Colour kFaceWhite{255, 255, 255};
constexpr Colour kRimBrown{160, 82, 30};
constexpr Colour kDarkBrown{96, 48, 16};
constexpr Colour kBellGold{230, 175, 40};
constexpr Colour kInk{24, 24, 24};

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x = 0;
    double y = 0;
};

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(double factor, Point a) {
    return {factor * a.x, factor * a.y};
}
double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double Length(Point a) {
    return std::sqrt(Dot(a, a));
}

// The unit vector pointing at a clock-face angle: 0 degrees is up, growing clockwise.
Point Towards(double degrees) {
    const double radians = degrees * kPi / 180;
    return {std::sin(radians), -std::cos(radians)};
}

// In grid cells from the top-left corner; the centre is the middle of a cell, so the hands and
// marks that point straight up, down or sideways are one cell thick.
constexpr Point kCentre{8.5, 8.5};
constexpr double kRimRadius = 6.5;
constexpr double kFaceRadius = 5.5;
constexpr double kBellAngle = 45; // either side of twelve
constexpr double kBellDistance = 6.8;
constexpr double kBellRadius = 2.3;
constexpr double kKnobFrom = 6;
constexpr double kKnobTo = 8;
constexpr double kFootAngle = 145; // either side of six
constexpr double kFootFrom = 6;
constexpr double kFootTo = 8.6;
constexpr double kMarkDistance = 5; // against the rim
constexpr double kMarkRadius = 0.5;
constexpr double kMinuteHandAngle = 0;
constexpr double kMinuteHandLength = 3;
constexpr double kHourHandAngle = 90;
constexpr double kHourHandLength = 2;
constexpr double kStrokeHalfWidth = 0.45;

using Shape = std::function<bool(Point)>;

Shape Disc(Point centre, double radius) {
    return [=](Point p) { return Length(p - centre) <= radius; };
}

// A stroke from a to b with round ends.
Shape Stroke(Point a, Point b) {
    return [=](Point p) {
        const Point along = b - a;
        const double t = std::fmin(std::fmax(Dot(p - a, along) / Dot(along, along), 0.0), 1.0);
        return Length(p - (a + t * along)) <= kStrokeHalfWidth;
    };
}

// A stroke along a radius of the face, between two distances from the centre.
Shape RadialStroke(double degrees, double from, double to) {
    return Stroke(kCentre + from * Towards(degrees), kCentre + to * Towards(degrees));
}

// A dome bulging away from the clock's centre, its flat base on the rim.
Shape BellDome(double degrees) {
    const Point outward = Towards(degrees);
    const Point base = kCentre + kBellDistance * outward;
    return [=](Point p) { return Length(p - base) <= kBellRadius && Dot(p - base, outward) >= 0; };
}

class Canvas {
  public:
    Canvas()
        : image_{kIconSize, std::vector<Colour>(kIconSize * kIconSize),
                 std::vector<bool>(kIconSize * kIconSize, false)} {}

    // Paints every cell whose centre the shape covers.
    void Paint(const Shape& shape, Colour colour) {
        for (int row = 0; row < kGrid; ++row)
            for (int column = 0; column < kGrid; ++column)
                if (shape({column + 0.5, row + 0.5}))
                    PaintCell(column, row, colour);
    }

    IconImage Take() { return std::move(image_); }

  private:
    void PaintCell(int column, int row, Colour colour) {
        for (int y = row * kBlock; y < (row + 1) * kBlock; ++y)
            for (int x = column * kBlock; x < (column + 1) * kBlock; ++x) {
                image_.colours[y * kIconSize + x] = colour;
                image_.opaque[y * kIconSize + x] = true;
            }
    }

    IconImage image_;
};

} // namespace

IconImage DrawAlarmClockIcon() {
    Canvas canvas;
    for (double side : {-1.0, 1.0}) {
        canvas.Paint(RadialStroke(side * kFootAngle, kFootFrom, kFootTo), kDarkBrown);
        canvas.Paint(BellDome(side * kBellAngle), kBellGold);
    }
    canvas.Paint(RadialStroke(0, kKnobFrom, kKnobTo), kDarkBrown);
    canvas.Paint(Disc(kCentre, kRimRadius), kRimBrown);
    canvas.Paint(Disc(kCentre, kFaceRadius), kFaceWhite);
    for (double hour_angle : {0, 90, 180, 270})
        canvas.Paint(Disc(kCentre + kMarkDistance * Towards(hour_angle), kMarkRadius), kInk);
    canvas.Paint(RadialStroke(kMinuteHandAngle, 0, kMinuteHandLength), kInk);
    canvas.Paint(RadialStroke(kHourHandAngle, 0, kHourHandLength), kInk);
    return canvas.Take();
}

} // namespace resource_generator
