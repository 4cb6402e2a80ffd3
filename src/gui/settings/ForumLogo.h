#pragma once
// The forum's logo on the settings page's tabs: a press on it opens the forum's home page.

#include "gui/widgets/PictureBox.h"

namespace pianta {

class ForumLogo : public PictureBox {
    Q_OBJECT

  public:
    explicit ForumLogo(QWidget* parent = nullptr);
};

} // namespace pianta
