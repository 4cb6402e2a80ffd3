#pragma once
// The text colour of the two result lists: the stored colour's readable shade (listTextShade) while the
// colour-change mode is on, white when it is off; a mode that is neither leaves the lists as they are.

#include <QColor>
#include <QObject>

namespace pianta {

class ResultArea;
class Settings;

// The lists' text while the colour-change mode is off.
inline constexpr QColor kPlainListText(255, 255, 255);

class ListColours : public QObject {
    Q_OBJECT

  public:
    // Colours the lists now and whenever the mode or the colour changes.
    ListColours(Settings& settings, ResultArea& lists, QObject* parent = nullptr);

  private:
    void apply();

    Settings& settings_;
    ResultArea& lists_;
};

} // namespace pianta
