#pragma once
// File output and input by extension. The I/O manager of the process (HDB)
// holds one output handler and one input handler per extension; the image
// output handlers ("bmp", "png", "jpg", "jpeg", "tif", "tiff") and the image
// input handlers ("png", "jpeg", "jpg", "bmp") are registered from the
// start. The kit's own model formats cannot be written here, so no handler
// answers "hsf" or "hmf" and callers get HIO_NoHandler.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/types.h"

namespace plat::scene {

class HBaseView;

// Results of file output. 1 is success; callers give 3 to 6 the meanings
// named here.
enum HFileIOResult {
    HIO_OK = 1,
    HIO_Fail = 2,
    HIO_NoContext = 3,
    HIO_NoHandler = 4,
    HIO_BadFileName = 5,
    HIO_BadOptions = 6,
};

// What a handler is given besides the file name.
struct HOutputHandlerOptions {
    HBaseView* view = nullptr;
    Key key = kNoKey;                 // what to write; kNoKey: the view's scene
    const Camera* camera = nullptr;   // for model output; null: the view's camera
    float outputWidth = 0;            // picture size in pixels (cut to whole pixels)
    float outputHeight = 0;
    float windowWidth = 0;            // the window's physical size in inches
    float windowHeight = 0;
    int imageDpi = 96;                // resolution for sizes given in points
    bool useWindowColor = false;
    bool forceGrayscale = false;      // pictures in grey (luminance) only
    bool conserveMemory = false;
    std::string hsraOptions;          // hidden-surface options for hard copies
    Point windowColor{1, 1, 1};
};

class HOutputHandler {
public:
    enum Style { Model = 0, Image = 1, Hardcopy = 2, Html = 3 };

    virtual ~HOutputHandler() = default;
    virtual const char* GetOutputName() const = 0;
    // The extensions, separated by ';' ("jpg;jpeg").
    virtual const char* GetOutputTypesString() const = 0;
    virtual int GetOutputStyle() const = 0;
    // The hidden-surface algorithm a hard copy uses; null for none.
    virtual const char* GetOutputDefaultHSRA() const { return nullptr; }
    // Model style: writes what the key holds.
    virtual HFileIOResult FileOutputByKey(const std::filesystem::path&, Key, HOutputHandlerOptions*) {
        return HIO_NoHandler;
    }
    // Image style: writes the pixels of an image geometry.
    virtual HFileIOResult FileOutputFromImageKey(const std::filesystem::path&, Key, HOutputHandlerOptions*) {
        return HIO_NoHandler;
    }
};

// What an input handler is given besides the file name.
struct HInputHandlerOptions {
    std::string imageName;    // names the image read ("name = ..."); empty: unnamed
    bool localImage = false;  // the image's pixels stay with the image (the only kind here)
};

class HInputHandler {
public:
    enum Style { Model = 0, Image = 1 };

    virtual ~HInputHandler() = default;
    virtual const char* GetInputName() const = 0;
    // The extensions, separated by ';' ("jpg;jpeg").
    virtual const char* GetInputTypesString() const = 0;
    virtual int GetInputStyle() const = 0;
    // Image style: reads the picture into a new image of the segment and
    // gives its key (kNoKey on failure, when nothing is inserted).
    virtual HFileIOResult FileInputToImageKey(const std::filesystem::path&, Key* imageKey, Key /*segment*/,
                                              HInputHandlerOptions*) {
        if (imageKey) *imageKey = kNoKey;
        return HIO_NoHandler;
    }
};

class HIOManager {
public:
    // Registers the handler for each extension of its types string (without
    // regard to case); a later registration of an extension replaces the
    // earlier one. The manager owns the handler.
    void RegisterOutputHandler(std::unique_ptr<HOutputHandler> handler);
    // Null when no handler writes the extension (with or without the dot).
    HOutputHandler* GetOutputHandler(std::string_view extension) const;
    // Forgets the handler of one extension.
    void UnRegisterOutputHandler(std::string_view extension);

    // The same for readers.
    void RegisterInputHandler(std::unique_ptr<HInputHandler> handler);
    HInputHandler* GetInputHandler(std::string_view extension) const;
    void UnRegisterInputHandler(std::string_view extension);

private:
    std::vector<std::unique_ptr<HOutputHandler>> handlers_;
    std::map<std::string, HOutputHandler*> byExtension_;
    std::vector<std::unique_ptr<HInputHandler>> inputHandlers_;
    std::map<std::string, HInputHandler*> inputByExtension_;
};

// The kit's process-wide database object: it holds the I/O manager.
class HDB {
public:
    HDB() = default;
    void Init() {}
    // The manager with the image handlers registered.
    static HIOManager* GetHIOManager();
    // A fresh manager with only the image handlers, output and input (for tests).
    static void ResetIOManager();
};

}  // namespace plat::scene
