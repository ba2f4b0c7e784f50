#pragma once
// The window's geometry rules as plain functions: scaling at creation, anchors, and the
// resize rule that keeps the height and a minimum width.

#include <QRect>
#include <QSize>

// Which edges of its parent a control keeps its distance to.
enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int;

// a * b / c rounded half away from zero, as the window's scaling has always rounded.
int MulDiv(int a, int b, int c);

// Every coordinate scaled by num / den.
QRect ScaleBounds(const QRect& bounds, int num, int den);

// A control's bounds after its parent went from `designedParent` to `parent`: an edge
// anchored on both sides stretches, one anchored to the far side only moves.
QRect AnchoredBounds(const QRect& designed, const QSize& designedParent, const QSize& parent,
                     TAnchors anchors);

// `FormCanResize`: the outer height stays as it is and the outer width does not go below
// `minOuterWidth`.
QSize ConstrainOuterSize(const QSize& proposed, int currentOuterHeight, int minOuterWidth);
