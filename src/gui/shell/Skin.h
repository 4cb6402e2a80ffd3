#pragma once
// The skin: a style sheet held in the program's resources that gives both windows a dark look around
// the dark result lists.

#include <QString>

class QWidget;

namespace pianta {

// The skin the program carries.
inline constexpr const char* kSkinResource = ":/skin/pianta.qss";

// The style sheet at path, or an empty text when it is missing, unreadable, empty or not UTF-8.
QString readSkin(const QString& path);

// Gives window and its children the skin at path. A missing or broken skin leaves the plain look.
// The skin never sets the lists' text colour or background: those belong to the program.
bool applySkin(QWidget* window, const QString& path = QString::fromLatin1(kSkinResource));

} // namespace pianta
