// Loaded images by full path. The cache keeps one reference to each texture;
// removeUnusedTextures() drops those nobody else holds (but spares, once, those
// prepared since its last call). Unused textures are also kept within a budget
// of pixel bytes: beyond it, update() drops those asked for longest ago, so that
// browsing picture after picture for hours does not keep every one of them.
//
// Pictures prepared for a screen are not counted as unused for a few seconds, so
// that the budget does not drop them before the screen that wants them is built.
//
// prepareImages() decodes files on a worker thread ahead of their use; the frame
// thread then adopts the finished pixels (update(), once a frame), hands a few of
// them to the renderer for upload each frame, and addImage() of a file still in
// the works waits for that one decode instead of decoding it again (one still
// queued it decodes itself, so a screen that prepares its pictures just before it
// needs them has them decoded side by side).
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Renderer;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // Resolves `file` through the file utilities; null (and one log line) when it
    // is missing or not an image.
    Texture2D* addImage(const std::string& file);
    Texture2D* getTextureForKey(const std::string& file) const;
    // Adds a texture made elsewhere under `key`.
    void addTexture(const std::string& key, Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Pixel bytes of the cached textures that nobody else holds, at most.
    static constexpr size_t kUnusedBudget = 24u << 20;
    // Blocks from this size up are mapped alone and go back to the system when
    // freed, however many came and went before (glibc; set by the first cache).
    static constexpr size_t kLargeBlock = 1u << 20;
    // Drops unused textures, asked for longest ago first, until the rest is
    // within `budget` bytes; update() does it with kUnusedBudget now and then.
    void trimUnused(size_t budget);

    // A 64 x 64 checked magenta image made in code, for images that cannot be loaded.
    Texture2D* getErrorTexture();

    // Starts decoding these files (names as for addImage) off the frame thread;
    // files being prepared or missing are skipped, and those already loaded are
    // kept as if just decoded (spared by the next removeUnusedTextures()).
    void prepareImages(const std::vector<std::string>& files);
    // Frame thread, once a frame: adopts finished decodes and offers the renderer
    // (when there is one) up to `uploadBytes` of them to upload now.
    void update(Renderer* renderer, size_t uploadBytes = 6u << 20);
    // Files queued or decoded and not adopted yet.
    size_t getPreparingCount() const;
    // Whether update() has work: decodes to adopt, or pictures to upload.
    bool hasPendingWork() const { return !_toUpload.empty() || getPreparingCount() > 0; }

private:
    struct Job;
    TextureCache();
    std::string keyFor(const std::string& file) const;
    void work();
    void decode(Job& job);  // reads and decodes, then marks it done
    Texture2D* adopt(const std::string& key, Job& job);
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    RefPtr<Texture2D> _error;

    mutable std::mutex _mutex;  // guards the jobs and the queue
    std::condition_variable _wake, _done;
    std::map<std::string, std::shared_ptr<Job>> _jobs;  // by key
    std::deque<std::shared_ptr<Job>> _queue;
    std::vector<std::thread> _threads;  // the workers (started under the mutex)
    bool _stopping = false;
    std::deque<RefPtr<Texture2D>> _toUpload;
    // Keys adopted (or prepared again) since the last removeUnusedTextures(), with
    // the update count of then. For kPreparedFrames updates they are awaited by
    // the screen they were prepared for, and trimUnused() leaves them be.
    static constexpr unsigned long kPreparedFrames = 300;
    std::map<std::string, unsigned long> _fresh;
    // When each key was last asked for, on a count of lookups.
    mutable std::unordered_map<std::string, unsigned long> _lastAsked;
    mutable unsigned long _asks = 0;
    unsigned long _updates = 0;
};

}  // namespace engine
