// TFormAbout: the "О программе" box.
#pragma once

#include <QDialog>

namespace varelkon {

// The maker's details, shown in the about box and on the splash.
inline constexpr const char* kMakerName = "Команда Варелкона";
inline constexpr const char* kMakerWeb = "https://varelkon.example.org/";
inline constexpr const char* kMakerWebText = "varelkon.example.org";
inline constexpr const char* kMakerMail = "varelkon@example.org";
inline constexpr const char* kMakerLine = "Песенник для гитариста";
inline constexpr const char* kVersion = VARELKON_VERSION;  // from CMakeLists.txt

class TFormAbout final : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAbout(QWidget* parent = nullptr);
};

}  // namespace varelkon
