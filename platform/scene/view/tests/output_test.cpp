// Output handlers, pictures of a view and image drivers.
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/imaging/image_file.h"
#include "platform/scene/utility.h"
#include "platform/scene/view/display.h"
#include "platform/scene/view/utility.h"
#include "platform/system/numbers.h"
#include "view_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::ViewTest;

namespace fs = std::filesystem;

// A white window showing a red square (a quarter of the height across) in
// front of the camera.
class Output : public ViewTest {
protected:
    // The square is 1 unit wide in a field 4 units high. Its edges are hidden so that only the red
    // faces are drawn where the tests sample it. The random number in the folder's name keeps runs
    // at the same time from sharing files.
    Output() {
        folder_ = fs::temp_directory_path() / ("plat_view_output_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        Look({0, 0, -10}, {0, 1, 0}, 4);
        Opened open(view_.GetOverwriteKey());
        Set_Color("faces=red");
        Set_Visibility("edges=off");
        const Point square[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        Insert_Polygon(4, square);
    }
    ~Output() override {
        // The overload with an error code reports a failed removal without throwing, which matters
        // inside a destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        // The IO manager is shared through HDB, so handlers that a test added or removed must not
        // carry over into the next test.
        HDB::ResetIOManager();
    }

    HOutputHandlerOptions Picture(float width, float height) {
        HOutputHandlerOptions options;
        options.outputWidth = width;
        options.outputHeight = height;
        return options;
    }

    fs::path folder_;
};

// The limits leave room for the small colour changes of a lossy format such as JPEG. Both checks
// read three bytes in the order red, green, blue.
bool IsRed(const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool IsWhite(const std::uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }

TEST_F(Output, HandlersAnswerByExtension) {
    HIOManager& manager = *HDB::GetHIOManager();
    // The last two entries show that a leading dot and the letter case make no difference to the
    // lookup.
    for (const char* extension : {"bmp", "png", "jpg", "jpeg", "tif", "tiff", ".PNG", "Jpg"}) {
        HOutputHandler* handler = manager.GetOutputHandler(extension);
        ASSERT_NE(handler, nullptr) << extension;
        EXPECT_EQ(handler->GetOutputStyle(), HOutputHandler::Image);
    }
    for (const char* extension : {"hsf", "hmf", "gif", ""}) EXPECT_EQ(manager.GetOutputHandler(extension), nullptr) << extension;

    HOutputHandlerOptions options = Picture(64, 48);
    EXPECT_EQ(model_.WriteWithOptions("", &view_, &options), HIO_BadFileName);
    EXPECT_EQ(model_.WriteWithOptions(folder_ / "model.hsf", &view_, &options), HIO_NoHandler);
    EXPECT_EQ(model_.WriteWithOptions(folder_ / "model", &view_, &options), HIO_NoHandler);  // taken as "hmf"
    // A picture needs a view to draw, so a null view is answered as if there were no handler. A
    // model handler can do without one, as a later test shows.
    EXPECT_EQ(model_.WriteWithOptions(folder_ / "model.png", nullptr, &options), HIO_NoHandler);
    // The extension keeps its case, and in the next check the dot in the folder's name must not be
    // taken for the start of one.
    EXPECT_EQ(HUtility::FindFileNameExtension("/a.b/picture.JPEG"), "JPEG");
    EXPECT_EQ(HUtility::FindFileNameExtension("/a.b/picture"), "");
}

TEST_F(Output, APictureHasTheRequestedSizeAndContent) {
    struct Case {
        const char* file;
        float width, height;
    };
    // The shapes differ on purpose: wide, square and odd-sized. Even in the smallest, 21 pixels
    // high, the square is about 5 pixels across and covers the sampled centre (16, 10).
    for (const Case c : {Case{"view.png", 64, 48}, Case{"view.bmp", 300, 100}, Case{"view.jpg", 80, 80}, Case{"view.tif", 33, 21}}) {
        SCOPED_TRACE(c.file);
        HOutputHandlerOptions options = Picture(c.width, c.height);
        ASSERT_EQ(model_.WriteWithOptions(folder_ / c.file, &view_, &options), HIO_OK);
        const img::LoadResult loaded = img::Load(folder_ / c.file);
        // The check has to stop the test here, since the image is dereferenced next.
        ASSERT_TRUE(loaded.image) << loaded.error;
        const img::Image& picture = *loaded.image;
        EXPECT_EQ(picture.width, static_cast<int>(c.width));
        EXPECT_EQ(picture.height, static_cast<int>(c.height));
        EXPECT_TRUE(IsRed(picture.Pixel(picture.width / 2, picture.height / 2)));
        EXPECT_TRUE(IsWhite(picture.Pixel(1, 1)));
    }
    // Nothing of the output is left in the database.
    Begin_Segment_Search("?driver/image/*");
    // Starting at -1 keeps a count that was never written from passing as zero.
    int count = -1;
    Show_Segment_Count(count);
    End_Segment_Search();
    EXPECT_EQ(count, 0);
}

TEST_F(Output, PicturesInGreyAndFromThePhysicalSize) {
    // The output size is left at its default, so the physical size decides: 1.5 * 40 gives 60
    // pixels across and 1 * 40 gives 40 down.
    HOutputHandlerOptions options;
    options.windowWidth = 1.5f;  // inches
    options.windowHeight = 1;
    options.imageDpi = 40;
    options.forceGrayscale = true;
    ASSERT_EQ(model_.WriteWithOptions(folder_ / "grey.png", &view_, &options), HIO_OK);
    const img::LoadResult loaded = img::Load(folder_ / "grey.png");
    ASSERT_TRUE(loaded.image);
    EXPECT_EQ(loaded.image->width, 60);
    EXPECT_EQ(loaded.image->height, 40);
    const std::uint8_t* centre = loaded.image->Pixel(30, 20);
    EXPECT_EQ(centre[0], centre[1]);
    EXPECT_EQ(centre[1], centre[2]);
    // Red counts for 0.299 in the usual luminance formula, and 0.299 * 255 is about 76.
    EXPECT_NEAR(centre[0], 76, 3);  // the luminance of red

    // With neither an output size nor a window size set, no acceptable picture size results, and
    // FileOutput returns before it creates segments or touches the file.
    HOutputHandlerOptions none;
    HOutputHandler* png = HDB::GetHIOManager()->GetOutputHandler("png");
    EXPECT_EQ(view_.FileOutput(folder_ / "none.png", png, &none), HIO_BadOptions);
    EXPECT_EQ(view_.FileOutput(folder_ / "none.png", png, nullptr), HIO_BadOptions);
    EXPECT_EQ(view_.FileOutput(folder_ / "none.png", nullptr, &none), HIO_NoHandler);
    EXPECT_FALSE(fs::exists(folder_ / "none.png"));
}

// A model writer that notes what it was asked to write.
class FakeModelHandler final : public HOutputHandler {
public:
    // The reference is to a local variable of the test, so the handler must not write once that
    // variable is gone; the test unregisters it before it ends.
    explicit FakeModelHandler(Key& written) : written_(written) {}
    const char* GetOutputName() const override { return "fake"; }
    // Types are separated by semicolons, and the capitals in the second one show that its lookup
    // as fake2 ignores case.
    const char* GetOutputTypesString() const override { return "fake;FAKE2"; }
    int GetOutputStyle() const override { return Model; }
    // Only the key is noted and no file is made, so HIO_OK here says nothing about the disk.
    HFileIOResult FileOutputByKey(const fs::path&, Key key, HOutputHandlerOptions*) override {
        written_ = key;
        return HIO_OK;
    }

private:
    Key& written_;
};

TEST_F(Output, ModelHandlersGetTheSceneOrTheModel) {
    Key written = kNoKey;
    HDB::GetHIOManager()->RegisterOutputHandler(std::make_unique<FakeModelHandler>(written));
    ASSERT_NE(HDB::GetHIOManager()->GetOutputHandler("fake2"), nullptr);
    HOutputHandlerOptions options;
    // The options name no key, so FileOutput falls back to the view's scene key.
    EXPECT_EQ(model_.WriteWithOptions(folder_ / "x.fake", &view_, &options), HIO_OK);
    EXPECT_EQ(written, view_.GetSceneKey());
    options.key = view_.GetOverwriteKey();
    model_.WriteWithOptions(folder_ / "x.fake", &view_, &options);
    EXPECT_EQ(written, view_.GetOverwriteKey());
    // Without a view the model's own key is passed, even though options.key still names the
    // overwrite segment.
    EXPECT_EQ(model_.WriteWithOptions(folder_ / "x.fake", nullptr, &options), HIO_OK);
    EXPECT_EQ(written, model_.GetModelKey());
    HDB::GetHIOManager()->UnRegisterOutputHandler("fake");
    EXPECT_EQ(HDB::GetHIOManager()->GetOutputHandler("fake"), nullptr);
}

TEST_F(Output, ImageDriversDrawTheirSceneIntoTheImage) {
    struct Case {
        const char* format;
        std::size_t bytes;
    };
    for (const Case c : {Case{"rgb", 3}, Case{"rgba", 4}, Case{"bgra", 4}}) {
        SCOPED_TRACE(c.format);
        Key image = kNoKey;
        {
            Opened open("/images");
            image = Insert_Image(0, 0, 0, c.format, 40, 30, nullptr);
        }
        const Key driver = Open_Segment("?driver/image/test");
        // The driver finds its target by the image's key, written in pointer form after whatever
        // extra_pointer_format puts in front.
        Set_Driver_Options(sys::FormatC("use window id = %s%p", HUtility::extra_pointer_format(),
                                        reinterpret_cast<void*>(static_cast<std::intptr_t>(image))));
        Set_Color("windows=blue");
        Include_Segment_By_Key(view_.GetSceneKey());
        Close_Segment();
        ASSERT_TRUE(Update_One_Display("?driver/image/test"));
        // The pointer leads to the image's own pixels, so it is read after the update has drawn
        // them and before the image is deleted below.
        const auto* pixels = static_cast<const std::uint8_t*>(Show_Geometry_Pointer(image, "rasters"));
        ASSERT_NE(pixels, nullptr);
        const std::uint8_t* corner = pixels;
        // This is row 15, column 20 of a 40 x 30 image: pixel 620, at byte 1860 for rgb and 2480
        // for the four-byte formats.
        const std::uint8_t* centre = pixels + (15 * 40 + 20) * c.bytes;
        // In bgra blue is byte 0 and red byte 2, the reverse of the other two formats. Green is
        // byte 1 in all three, so the last check needs no swap.
        const bool swapped = std::string_view(c.format) == "bgra";
        EXPECT_GE(corner[swapped ? 0 : 2], 250);  // the blue window
        EXPECT_GE(centre[swapped ? 2 : 0], 250);  // the red square
        EXPECT_LE(centre[1], 5);
        // The driver goes before the image it draws into, and its name is free again for the next
        // format.
        Delete_By_Key(driver);
        Delete_By_Key(image);
    }
    // A driver whose image is gone or cannot be drawn into, or that names no image, draws nothing.
    {
        Opened open("/images");
        // This image exists, so the update fails because of its format and not because of a bad
        // key.
        const Key grey = Insert_Image(0, 0, 0, "grayscale", 4, 4, nullptr);
        Open_Segment("?driver/image/grey");
        Set_Driver_Options(sys::FormatC("use window id = %p", reinterpret_cast<void*>(static_cast<std::intptr_t>(grey))));
        Close_Segment();
        EXPECT_FALSE(Update_One_Display("?driver/image/grey"));
    }
    Open_Segment("?driver/image/broken");
    Set_Driver_Options("use window id = 0xfffff");
    Close_Segment();
    EXPECT_FALSE(Update_One_Display("?driver/image/broken"));
    // Opening the same name again reaches the segment from above, and the new options replace the
    // id set there.
    Open_Segment("?driver/image/broken");
    Set_Driver_Options("use window id = nonsense");
    Close_Segment();
    EXPECT_FALSE(Update_One_Display("?driver/image/broken"));
}

}  // namespace
}  // namespace plat::scene

namespace plat::scene {
namespace {

// The derived fixture adds nothing; it takes over the temporary folder and the reset of the IO
// manager.
class Input : public Output {};

TEST_F(Input, PictureReadersAnswerTheirExtensionsOnly) {
    HIOManager& manager = *HDB::GetHIOManager();
    for (const char* extension : {"png", "jpg", "jpeg", "bmp", "PNG"}) {
        HInputHandler* handler = manager.GetInputHandler(extension);
        ASSERT_NE(handler, nullptr) << extension;
        EXPECT_EQ(handler->GetInputStyle(), HInputHandler::Image);
        EXPECT_NE(handler->GetInputStyle(), HInputHandler::Model);
    }
    // tif is refused here although the output side writes it, so the two lists of extensions must
    // not be assumed equal.
    for (const char* extension : {"gif", "tif", "hsf", ""}) EXPECT_EQ(manager.GetInputHandler(extension), nullptr) << extension;
    manager.UnRegisterInputHandler("png");
    EXPECT_EQ(manager.GetInputHandler("png"), nullptr);
    HDB::ResetIOManager();
    // The manager is fetched anew after the reset instead of through the reference taken at the
    // top, which belongs to the time before it.
    EXPECT_NE(HDB::GetHIOManager()->GetInputHandler("png"), nullptr);
}

TEST_F(Input, APictureBecomesAnImageOfTheSegment) {
    img::Image picture = img::Image::Filled(2, 3, 10, 20, 30);
    // A single odd pixel off the middle shows up any flip or swap of rows and columns. Only
    // lossless formats are used, so the values can be compared exactly.
    picture.Pixel(1, 2)[0] = 200;
    for (const char* name : {"p.png", "p.bmp"}) {
        ASSERT_TRUE(img::Save(picture, folder_ / name)) << name;
        const Key segment = Create_Segment("/holder");
        HInputHandlerOptions options;
        options.imageName = "Image";
        Key image = 0;
        ASSERT_EQ(HDB::GetHIOManager()->GetInputHandler(HUtility::FindFileNameExtension(name))
                      ->FileInputToImageKey(folder_ / name, &image, segment, &options),
                  HIO_OK) << name;
        EXPECT_EQ(Show_Owner_By_Key(image), segment);
        Point position;
        std::string format;
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(Show_Image(image, position, format, width, height, pixels));
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 3);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; the format may carry options after it, such as the name checked next.
        EXPECT_EQ(format.rfind("rgba", 0), 0u) << format;
        EXPECT_NE(format.find("name=Image"), std::string::npos) << format;
        // The size, 24 bytes, has to be certain before the fixed offsets below are read.
        ASSERT_EQ(pixels.size(), 2u * 3u * 4u);
        EXPECT_EQ(pixels[0], 10);
        // Row 2, column 1 of a picture 2 wide is pixel 5, so its red value is at byte 20. Read
        // from the bottom, the row would be 0 and the value 10.
        EXPECT_EQ(pixels[(2 * 2 + 1) * 4], 200);  // the pixel at (1, 2): rows from the top
        // Both passes use the name /holder, so the first must remove its segment and the image in
        // it.
        Delete_By_Key(segment);
    }
}

TEST_F(Input, AFileThatIsNoPictureInsertsNothing) {
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the reader opens the file.
        std::ofstream(folder_ / "bad.png") << "not a picture";
    }
    const Key segment = Create_Segment("/holder");
    Key image = 0;
    // Null options must be accepted, and a failed read leaves no key behind in `image`.
    EXPECT_EQ(HDB::GetHIOManager()->GetInputHandler("png")->FileInputToImageKey(folder_ / "bad.png", &image, segment, nullptr),
              HIO_Fail);
    EXPECT_EQ(image, kNoKey);
    Open_Segment_By_Key(segment);
    EXPECT_EQ(Show_Existence("images"), 0);
    Close_Segment();
}

}  // namespace
}  // namespace plat::scene
