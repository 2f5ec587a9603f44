/*
 * Checks the application's life: a single instance runs the main dialog, opens the About box from
 * it and ends. A modal dialog blocks its caller, so tests queue OnModal callbacks before
 * InitInstance, and each plays the user for one dialog. The list of created templates then tells
 * which dialogs appeared and in what order. The last test covers the painted images and their
 * registration.
 */
#include "app/tarrow_app.h"

#include <gtest/gtest.h>

#include "app/resource.h"
#include "app/tarrow_images.h"
#include "platform/message_box_scripted.h"
#include "platform/ui_scripted.h"

namespace {

class TarrowAppTest : public ::testing::Test {
  protected:
    TarrowAppTest() {
        platform::InstallUi(&ui);
        platform::InstallMessageBoxes(&boxes);
    }
    ~TarrowAppTest() override {
        platform::InstallUi(nullptr);
        platform::InstallMessageBoxes(nullptr);
    }
    platform::ScriptedUi ui;
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(TarrowAppTest, RunsTheMainDialogThenEnds) {
    CTarrowApp app;
    EXPECT_EQ(CAppBase::Current(), &app);
    bool wasMain = false;
    // The main window can only be checked in here, while the dialog is open; by the time
    // InitInstance returns it is null again.
    ui.OnModal([&](platform::ScriptedWindow& window) {
        wasMain = app.GetMainWnd() != nullptr && app.GetMainWnd()->window() == &window;
        EXPECT_EQ(window.GetCaption(), "Tarrow");
        EXPECT_EQ(window.icon(), resource::kIconMain);
        window.PressEscape();
    });
    // False is the normal result even after a good run: the dialog was the whole program, so no
    // message loop should follow.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(wasMain);
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(app.registryKey(), "Quintara");
    EXPECT_EQ(ui.createdTemplates(), std::vector<int>{resource::kDialogMain});
}

TEST_F(TarrowAppTest, TheAboutButtonOpensTheAboutBoxOverTheMainDialog) {
    CTarrowApp app;
    platform::Window* aboutOwner = nullptr;
    platform::Window* mainWindow = nullptr;
    // Callbacks are used in the order they were queued. Pressing About opens the second dialog
    // inside this first callback, and Escape closes the main one only after the About box has
    // ended.
    ui.OnModal([&](platform::ScriptedWindow& window) {
        mainWindow = &window;
        window.Press(resource::kButtonAbout);
        window.PressEscape();
    });
    ui.OnModal([&](platform::ScriptedWindow& window) {
        aboutOwner = window.owner();
        window.Press(platform::kIdOk);
    });
    app.InitInstance();
    EXPECT_EQ(ui.createdTemplates(),
              (std::vector<int>{resource::kDialogMain, resource::kDialogAbout}));
    EXPECT_EQ(aboutOwner, mainWindow);
}

TEST_F(TarrowAppTest, ASecondStartEndsSilentlyWhileTheFirstRuns) {
    CTarrowApp first;
    // This instance never calls InitInstance; making it and asking is enough to hold the lock
    // against the second.
    EXPECT_FALSE(first.IsAnotherInstanceRunning());
    {
        int made = 0;
        // Counts calls to the dialog factory: the second instance must stop before it makes a main
        // dialog.
        CTarrowApp second([&made]() -> std::unique_ptr<platform::Dialog> {
            ++made;
            return nullptr;
        });
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(made, 0);
    }
    EXPECT_TRUE(ui.createdTemplates().empty());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(first.IsAnotherInstanceRunning());  // the first keeps its lock
}

TEST_F(TarrowAppTest, AfterTheFirstEndsANewStartRuns) {
    {
        // The lock is given up when the object is destroyed at the end of this scope.
        CTarrowApp first;
        EXPECT_FALSE(first.IsAnotherInstanceRunning());
    }
    CTarrowApp again;
    EXPECT_FALSE(again.IsAnotherInstanceRunning());
    again.InitInstance();
    EXPECT_EQ(ui.createdTemplates(), std::vector<int>{resource::kDialogMain});
}

TEST(TarrowImages, BannerAndIconHaveTheirSizes) {
    const platform::Bitmap banner = PaintBanner();
    EXPECT_EQ(banner.width, 356);
    EXPECT_EQ(banner.height, 80);
    EXPECT_TRUE(banner.IsValid());
    const platform::Bitmap icon = PaintAppIcon();
    EXPECT_TRUE(icon.IsValid());
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(icon.rgba[3], 0);  // a rounded corner is transparent
    RegisterTarrowImages();
    EXPECT_NE(platform::FindImage(resource::kBitmapBanner), nullptr);
    // An id that was not registered gives null.
    EXPECT_EQ(platform::FindImage(999), nullptr);
}

}  // namespace
