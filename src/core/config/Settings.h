#pragma once
// The program's settings: config.ini read when the program starts and after each of its writes, each
// setting read through its one rule (SettingRules.h), and a signal for every setting whose stored text
// a write or a reload changed. Everything that depends on a setting subscribes to changed() once.
//
// The file keeps its own format byte for byte (ConfigStore, ProfileFile): GBK (or UTF-8 where a user's
// editor saved it so), CR LF, the Windows profile rules, atomic writes that leave every other byte as
// it was.

#include "core/config/ConfigStore.h"
#include "core/config/SettingRules.h"

#include <QObject>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pianta {

class Settings : public QObject {
    Q_OBJECT

  public:
    // file: config.ini (it need not exist yet). Reads it at once.
    explicit Settings(std::filesystem::path file, QObject* parent = nullptr);

    const std::filesystem::path& file() const { return store_.configPath(); }
    // Whether config.ini exists: the mark that the settings were saved at least once.
    bool fileExists() const { return store_.configExists(); }
    // Reads the file again, as after a hand edit; changed() for each setting that differs.
    void reload();

    // The stored text of a setting; "" when missing.
    const std::string& text(SettingId id) const { return texts_[static_cast<std::size_t>(id)]; }

    std::optional<ReleaseView> displayMode() const { return displayModeValue(text(SettingId::DisplayMode)); }
    std::optional<OpenMode> openMode() const { return openModeValue(text(SettingId::OpenMode)); }
    // The flag settings: TransparencyMode, EdgeHide, ColourChangeMode, TranslateMode, PreviewMode.
    std::optional<bool> flag(SettingId id) const { return flagValue(text(id)); }
    // The opacity the windows take while transparency is on.
    int opacity() const { return windowOpacity(text(SettingId::Opacity)); }
    // The list text colour while the colour-change mode is on.
    Rgb textColour() const { return colourOfNumber(text(SettingId::TextColour)); }
    const std::string& cloudPlayPrefix() const { return text(SettingId::CloudPlayPrefix); }
    const std::string& playHistory() const { return text(SettingId::PlayHistory); }

    // Writes one setting, or several in one replacement of the file (in the order given, all or
    // nothing), then reads the file again. False when the file could not be written: it is as it was.
    bool write(SettingId id, std::string_view text);
    bool write(std::span<const SettingText> texts);
    // A flag as "1" (on) or "2" (off).
    bool writeFlag(SettingId id, bool on) { return write(id, on ? "1" : "2"); }

  signals:
    void changed(pianta::SettingId id);

  private:
    ConfigStore store_;
    AllSettingTexts texts_;
};

} // namespace pianta
