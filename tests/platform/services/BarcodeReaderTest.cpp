/*
 * Tests barcode reading through the shared camera. A reader view is started, the camera is handed
 * a generated picture file, and the decoded symbols are compared in the camera's return value and
 * in the reader delegate's reports. Frames go to the reader that started last while it lives and
 * runs; without a running reader the camera throws. Picture files that are not regular PNG or JPEG
 * files within 64 MiB are refused with a CameraError naming the reason. A presented reader
 * controller starts its view when shown, and its toolbar's cancel item dismisses and stops it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Camera.h"
#include "platform/services/ZBarReaderView.h"
#include "platform/services/ZBarReaderViewController.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiState.h"
#include "platform/ui/Window.h"
#include "support/BarcodeImages.h"
#include "support/TestFolders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::Barcode;
using testsupport::barcodePicture;
using testsupport::ImageFormat;
using testsupport::Symbology;

class RecordingReaderViewDelegate : public ZBarReaderViewDelegate {
 public:
  // Each call is one frame; symbols read together stay in one inner vector.
  void readerViewDidReadSymbolsFromImage(ZBarReaderView&, const std::vector<ZBarSymbol>& symbols) override {
    reports.push_back(symbols);
  }
  std::vector<std::vector<ZBarSymbol>> reports;
};

class RecordingReaderDelegate : public ZBarReaderDelegate {
 public:
  void imagePickerControllerDidFinishPickingMediaWithInfo(ZBarReaderViewController&,
                                                          const ZBarReaderInfo& info) override {
    reports.push_back(info.results);
  }
  std::vector<std::vector<ZBarSymbol>> reports;
};

class BarcodeReaderTest : public testing::Test {
 protected:
  void TearDown() override {
    // The camera is shared across tests; resetting it and the UI state drops readers and windows a
    // test left behind.
    Camera::shared().reset();
    resetUiState();
  }

  // An embedded reader with interleaved 2 of 5 off, as the screens set it, and running.
  std::shared_ptr<ZBarReaderView> runningReader() {
    auto reader = std::make_shared<ZBarReaderView>(Rect{0, 0, 320, 320});
    // Setting the enable option to 0 switches interleaved 2 of 5 off for this reader only.
    reader->scanner().setSymbologyConfigTo(kZBarI25, kZBarCfgEnable, 0);
    reader->readerDelegate = viewDelegate;
    reader->start();
    return reader;
  }

  std::shared_ptr<RecordingReaderViewDelegate> viewDelegate = std::make_shared<RecordingReaderViewDelegate>();
};

TEST_F(BarcodeReaderTest, ReadsTheCodesOfPicturesAsZbarDecodesThem) {
  struct Case {
    const char* name;
    std::vector<Barcode> codes;
    ImageFormat format;
    std::vector<ZBarSymbol> read;
  };
  // Each case lists a generated picture, its format and the symbols expected. The EAN-13 is made
  // from 12 digits and read back with a 13th, its check digit. The i25 case reads nothing because
  // runningReader switched that symbology off.
  const std::vector<Case> cases = {
      {"code128.png", {{Symbology::Code128, "SF1234567890"}}, ImageFormat::Png, {{"CODE-128", "SF1234567890"}}},
      {"code128.jpg", {{Symbology::Code128, "YT9876543210"}}, ImageFormat::Jpeg, {{"CODE-128", "YT9876543210"}}},
      {"ean13.png", {{Symbology::Ean13, "690123456789"}}, ImageFormat::Png, {{"EAN-13", "6901234567892"}}},
      {"qr.png", {{Symbology::QrCode, "http://movira.example/t?n=1"}}, ImageFormat::Png,
       {{"QR-Code", "http://movira.example/t?n=1"}}},
      {"i25.png", {{Symbology::Interleaved2Of5, "1234567890"}}, ImageFormat::Png, {}},
  };
  const auto reader = runningReader();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewDelegate->reports.clear();
    // showImageFile returns what was decoded from the frame, also when nothing was decoded and the
    // delegate heard nothing.
    EXPECT_EQ(Camera::shared().showImageFile(barcodePicture(c.name, c.codes, c.format)), c.read);
    // A frame without a readable code is not reported, as a camera keeps looking.
    EXPECT_EQ(viewDelegate->reports, c.read.empty() ? std::vector<std::vector<ZBarSymbol>>{}
                                                    : std::vector<std::vector<ZBarSymbol>>{c.read});
  }
}

TEST_F(BarcodeReaderTest, InterleavedTwoOfFiveIsReadOnlyWhereItWasNotSwitchedOff) {
  const auto file = barcodePicture("i25.png", {{Symbology::Interleaved2Of5, "1234567890"}});
  auto defaults = std::make_shared<ZBarReaderView>();
  defaults->start();
  // A reader left at its defaults reads interleaved 2 of 5, reported as I2/5.
  EXPECT_EQ(Camera::shared().showImageFile(file), (std::vector<ZBarSymbol>{{"I2/5", "1234567890"}}));
}

TEST_F(BarcodeReaderTest, TwoCodesInOneFrameAreReportedTogether) {
  const auto reader = runningReader();
  Camera::shared().showImageFile(
      barcodePicture("two.png", {{Symbology::Code128, "ZT100200300"}, {Symbology::QrCode, "ST555666777"}}));
  ASSERT_EQ(viewDelegate->reports.size(), 1u);
  std::vector<std::string> texts;
  for (const auto& symbol : viewDelegate->reports.front()) texts.push_back(symbol.data);
  // The order of symbols within a frame is not what is checked, so the texts are sorted before
  // comparing.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"ST555666777", "ZT100200300"}));
}

TEST_F(BarcodeReaderTest, TheCameraRefusesClearlyWhatItCannotShow) {
  const auto code = barcodePicture("code.png", {{Symbology::Code128, "A1"}});
  // No reader runs yet, so even a valid picture is refused.
  EXPECT_THROW(Camera::shared().showImageFile(code), CameraError) << "no reader runs yet";

  const auto reader = runningReader();
  const fs::path home(std::getenv("MOVIRA_HOME"));
  std::ofstream(home / "note.png") << "not a picture at all";
  // Starts as a PNG but stops after its first bytes, so it passes as a PNG by its start and must
  // fail in decoding.
  std::ofstream(home / "broken.png") << "\x89PNG\r\n\x1a\n" << "cut short";
  // home itself is a folder.
  for (const fs::path& file : {home / "missing.png", home / "note.png", home / "broken.png", home}) {
    SCOPED_TRACE(file);
    EXPECT_THROW(Camera::shared().showImageFile(file), CameraError);
  }
  EXPECT_TRUE(viewDelegate->reports.empty());

  // A stopped reader no longer counts, so the camera refuses again.
  reader->stop();
  EXPECT_FALSE(reader->isRunning());
  EXPECT_THROW(Camera::shared().showImageFile(code), CameraError);
}

// Only a regular file of at most 64 MiB that starts as a PNG or JPEG is read; anything else
// is refused at once, by its name. Nothing writes to the pipe; the large files are sparse.
TEST_F(BarcodeReaderTest, TheCameraTakesOnlyPictureFilesWithinABound) {
  const auto reader = runningReader();
  const fs::path folder = testsupport::freshFolder();
  const fs::path pipe = folder / "pipe.png";
  // Nothing ever writes to this FIFO, so opening it for reading would block; it must be refused by
  // its type without being opened.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path socket = folder / "socket.png";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte short of sun_path keeps the zeroed last byte as the terminator.
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Writes the PNG start and then extends the file to the given size with resize_file.
  const auto sparse = [&](const char* name, off_t size) {
    const fs::path file = folder / name;
    std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    fs::resize_file(file, static_cast<std::uintmax_t>(size));
    return file;
  };
  const fs::path note = folder / "note.jpg";
  // Two JPEG start bytes followed by text are not enough to be taken as a JPEG.
  std::ofstream(note) << "\xFF\xD8 is where a JPEG starts";
  struct Case {
    fs::path file;
    std::string refusal;
  };
  // 64 << 20 is 67108864 bytes, exactly 64 MiB. One byte more is refused by size, while exactly 64
  // MiB passes the size check and fails only when decoded, so the bound is inclusive.
  const Case cases[] = {
      {folder, folder.string() + " is a folder, not a picture file"},
      {"/dev/zero", "/dev/zero is a device, not a picture file"},
      {pipe, pipe.string() + " is a named pipe, not a picture file"},
      {socket, socket.string() + " is a socket, not a picture file"},
      {sparse("big.png", (off_t{64} << 20) + 1), folder.string() + "/big.png is over 64 MiB, too large for the camera"},
      {sparse("64mib.png", off_t{64} << 20), "the PNG picture cannot be read"},
      {note, note.string() + " is not a picture the camera takes (PNG or JPEG)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      Camera::shared().showImageFile(c.file);
      ADD_FAILURE() << "the camera took it";
    } catch (const CameraError& error) {
      // Only part of the message is matched, so each refusal must contain the file name and its
      // reason.
      EXPECT_THAT(error.what(), testing::HasSubstr(c.refusal));
    }
  }
  ::close(listening);
  // No refused file reached the reader's delegate.
  EXPECT_TRUE(viewDelegate->reports.empty());
}

TEST_F(BarcodeReaderTest, TheReaderThatStartedLastSeesTheFrame) {
  const auto first = runningReader();
  auto otherDelegate = std::make_shared<RecordingReaderViewDelegate>();
  auto second = std::make_shared<ZBarReaderView>();
  second->readerDelegate = otherDelegate;
  second->start();
  const auto code = barcodePicture("code.png", {{Symbology::Code128, "A1"}});
  Camera::shared().showImageFile(code);
  // The first reader, started earlier, got nothing while the second one lived.
  EXPECT_TRUE(viewDelegate->reports.empty());
  EXPECT_EQ(otherDelegate->reports.size(), 1u);

  second.reset();  // a reader that is gone sees nothing any more
  Camera::shared().showImageFile(code);
  // With the second reader gone, frames reach the first reader again.
  EXPECT_EQ(viewDelegate->reports.size(), 1u);
}

TEST_F(BarcodeReaderTest, ThePresentedReaderReadsWhileOnScreenAndItsCancelDismissesIt) {
  auto host = std::make_shared<ViewController>();
  auto window = std::make_shared<Window>();
  window->setRootViewController(host);
  window->makeKeyAndVisible();
  auto delegate = std::make_shared<RecordingReaderDelegate>();
  auto reader = std::make_shared<ZBarReaderViewController>();
  reader->readerDelegate = delegate;
  EXPECT_EQ(reader->supportedOrientationsMask, 30u);
  // The embedded reader view does not run until the controller is presented.
  EXPECT_FALSE(reader->readerView()->isRunning());

  host->presentViewController(reader, true);
  ASSERT_TRUE(reader->readerView()->isRunning());
  Camera::shared().showImageFile(barcodePicture("code.png", {{Symbology::Code128, "A1"}}));
  EXPECT_EQ(delegate->reports, (std::vector<std::vector<ZBarSymbol>>{{{"CODE-128", "A1"}}}));

  // Its own controls: a toolbar whose cancel item takes the reader away.
  std::shared_ptr<Toolbar> toolbar;
  // The toolbar sits two levels below the controller's view; the last one found is kept.
  for (const auto& child : reader->view()->subviews())
    for (const auto& inner : child->subviews())
      if (auto found = std::dynamic_pointer_cast<Toolbar>(inner)) toolbar = found;
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(toolbar->items().size(), 1u);
  // tapItem reports whether the tap was handled; the toolbar's only item is the cancel item.
  EXPECT_TRUE(Interaction::tapItem(*toolbar->items().front()));
  EXPECT_EQ(host->presentedViewController(), nullptr);
  // Dismissal also stops the reader view.
  EXPECT_FALSE(reader->readerView()->isRunning());
}

}  // namespace
}  // namespace platform
