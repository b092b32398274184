#pragma once

#include <QFont>

// The font the questionnaire's window and every control on its pages take: the face closest to
// the designed metrics that the system has, at 8 points.
QFont windowFont();
