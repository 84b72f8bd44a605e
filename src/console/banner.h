#pragma once
// The about box's banner, drawn at run time: a kestrel over the sea at dusk,
// a little boat kept afloat, and the program's name.
#include <QImage>
#include <QSize>

namespace kestrune {

QImage DrawBanner(QSize size);

}  // namespace kestrune
