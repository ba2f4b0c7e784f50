#pragma once
// The application title: the caption of the standard error display, nothing else.

#include <QString>

QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
