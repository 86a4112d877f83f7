#include "engine/render/TextureCache.h"

#include <algorithm>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/base/Threads.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One file on its way to becoming a texture. Ownership is shared, so taking a job out of the map
// does not free it under the worker decoding it. The results are written together with done, and
// other threads may read them only after seeing done under the mutex.
struct TextureCache::Job {
    std::string key;
    bool started = false;  // a worker took it off the queue
    bool done = false;
    bool ok = false;
    ImagePixels image;
    std::string error;
};

TextureCache* TextureCache::getInstance() {
    return ServiceRegistry::obtain<TextureCache>(
               [] { return std::shared_ptr<TextureCache>(new TextureCache()); })
        .get();
}

// The workers read through the file utilities: they come first, so they go last.
TextureCache::TextureCache() {
    FileUtils::getInstance();
#if defined(__GLIBC__)
    // Pictures of several megabytes come and go all the time. glibc maps each
    // large block on its own and unmaps it when freed, but after the first such
    // free it raises its threshold past that size, and from then on the pictures
    // come from the heaps, whose freed holes stay resident: hours of play grew
    // the peak by a fifth. A fixed threshold keeps every large block mapped alone.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, int(kLargeBlock)) == 1;
    (void)fixed;
#endif
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _threads) worker.join();
}

std::string TextureCache::keyFor(const std::string& file) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    // An unresolved name stays as given, so a texture added under a made-up key is still found.
    // The isAbsolutePath tests turn away relative names left this way.
    return full.empty() ? file : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    std::string key = keyFor(file);
    _lastAsked[key] = ++_asks;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    std::shared_ptr<Job> job;
    bool mine = false;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        auto found = _jobs.find(key);
        if (found != _jobs.end()) {
            job = found->second;
            _jobs.erase(found);
            // One no worker has reached yet is decoded here, beside the workers'.
            mine = !job->started;
            if (mine)
                _queue.erase(std::find(_queue.begin(), _queue.end(), job));
            else
                _done.wait(lock, [&] { return job->done; });
        }
    }
    if (mine) decode(*job);
    if (job) return adopt(key, *job);
    FileUtils* files = FileUtils::getInstance();
    std::vector<uint8_t> bytes =
        files->isAbsolutePath(key) ? files->getDataFromFile(key) : std::vector<uint8_t>{};
    if (bytes.empty()) {
        log("TextureCache: %s not found", file.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImageData(bytes, key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::adopt(const std::string& key, Job& job) {
    if (!job.ok) {
        log("Texture2D: cannot decode %s (%s)", key.c_str(), job.error.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPixels(job.image.width, job.image.height,
                                                     std::move(job.image.rgba), key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    _lastAsked[key] = ++_asks;
    _fresh[key] = _updates;
    _toUpload.emplace_back(texture);
    return texture;
}

void TextureCache::prepareImages(const std::vector<std::string>& files) {
    std::vector<std::shared_ptr<Job>> added;
    for (const std::string& file : files) {
        std::string key = keyFor(file);
        if (_textures.count(key)) {
            // Loaded already: kept for the screen that is about to use it, as if
            // decoded now, rather than dropped by the next removeUnusedTextures().
            _fresh[key] = _updates;
            _lastAsked[key] = ++_asks;
            continue;
        }
        if (!FileUtils::getInstance()->isAbsolutePath(key)) continue;
        auto job = std::make_shared<Job>();
        job->key = key;
        added.push_back(job);
    }
    if (added.empty()) return;
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& job : added) {
        if (_jobs.count(job->key)) continue;
        _jobs[job->key] = job;
        _queue.push_back(job);
    }
    // A few workers, started once and stopped with the cache. With the frame thread
    // that makes up to five decodes at once: a quiz's five cards. Without threads the
    // frame thread decodes each picture when it is first drawn.
    unsigned wanted =
        kWorkerThreads ? std::clamp(std::max(std::thread::hardware_concurrency(), 2u) - 1, 1u, 4u)
                       : 0u;
    while (_threads.size() < wanted) _threads.emplace_back([this] { work(); });
    _wake.notify_all();
}

void TextureCache::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = _queue.front();
            _queue.pop_front();
            job->started = true;
        }
        decode(*job);
    }
}

void TextureCache::decode(Job& job) {
    // Only the job's own fields are touched outside the lock; the key is a full path.
    // Out of memory, the picture fails and the worker goes on: nothing may escape a
    // detached thread.
    ImagePixels image;
    std::string error;
    bool ok = false;
    try {
        std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(job.key);
        ok = decodeImage(bytes, image, &error);
        if (bytes.empty()) error = "cannot read the file";
    } catch (const std::bad_alloc&) {
        image = ImagePixels{};
        error = "out of memory";
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        job.image = std::move(image);
        job.error = std::move(error);
        job.ok = ok;
        job.done = true;
    }
    _done.notify_all();
}

void TextureCache::update(Renderer* renderer, size_t uploadBytes) {
    std::vector<std::shared_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _jobs.begin(); it != _jobs.end();) {
            if (it->second->done) {
                finished.push_back(it->second);
                it = _jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& job : finished)
        if (!_textures.count(job->key)) adopt(job->key, *job);
    constexpr unsigned long kTrimEvery = 30;  // frames
    if (++_updates % kTrimEvery == 0) trimUnused(kUnusedBudget);
    if (!renderer) {
        _toUpload.clear();  // a renderer made later uploads on first draw
        return;
    }
    size_t sent = 0;
    while (!_toUpload.empty() && sent < uploadBytes) {
        Texture2D* texture = _toUpload.front().get();
        sent += texture->getPixels().size();
        renderer->prepareTexture(texture);
        _toUpload.pop_front();
    }
}

size_t TextureCache::getPreparingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.size();
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    std::string key = keyFor(file);
    auto it = _textures.find(key);
    if (it == _textures.end()) return nullptr;
    _lastAsked[key] = ++_asks;
    return it->second;
}

void TextureCache::trimUnused(size_t budget) {
    struct Unused {
        unsigned long asked;
        size_t bytes;
        std::string key;
    };
    std::vector<Unused> unused;
    size_t total = 0;
    for (const auto& [key, texture] : _textures) {
        if (texture->getReferenceCount() != 1) continue;
        // Prepared a moment ago for a screen that is still being opened: awaited,
        // not unused (a sound board's thumbnails alone fill the budget).
        if (auto fresh = _fresh.find(key);
            fresh != _fresh.end() && _updates - fresh->second < kPreparedFrames)
            continue;
        auto asked = _lastAsked.find(key);
        unused.push_back(
            {asked == _lastAsked.end() ? 0 : asked->second, texture->getPixels().size(), key});
        total += unused.back().bytes;
    }
    if (total <= budget) return;
    std::sort(unused.begin(), unused.end(),
              [](const Unused& a, const Unused& b) { return a.asked < b.asked; });
    size_t freed = 0;
    for (const Unused& entry : unused) {
        if (total - freed <= budget) break;
        _textures.erase(entry.key);
        _lastAsked.erase(entry.key);
        _fresh.erase(entry.key);
        freed += entry.bytes;
    }
#if defined(__GLIBC__)
    // The pixels were decoded on worker threads, into heaps the allocator keeps
    // for them: hand what is now free back to the system.
    constexpr size_t kTrimAtLeast = 8u << 20;
    if (freed >= kTrimAtLeast) malloc_trim(0);
#endif
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    RefPtr<Texture2D> keep(texture);  // it may be the one removed first
    removeTextureForKey(key);
    _textures[key] = std::move(keep);
    _lastAsked[key] = ++_asks;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    auto it = _textures.find(keyFor(file));
    // addTexture stores the key unresolved, so the name as given is tried too.
    if (it == _textures.end()) it = _textures.find(file);
    if (it == _textures.end()) return;
    _textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    // Textures prepared since the last call are kept once: the screen they were
    // prepared for is usually what is being built now.
    std::map<std::string, unsigned long> fresh;
    fresh.swap(_fresh);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1 && !fresh.count(it->first)) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _lastAsked.begin(); it != _lastAsked.end();)
        it = _textures.count(it->first) ? std::next(it) : _lastAsked.erase(it);
}

void TextureCache::removeAllTextures() {
    _toUpload.clear();
    _fresh.clear();
    _textures.clear();
    _lastAsked.clear();
}

Texture2D* TextureCache::getErrorTexture() {
    if (_error) return _error;
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Squares of 8 pixels: at (0, 0) the sum is 0, even, so light; at (8, 0) it is 1, so
            // dark; at (8, 8) it is 2, light again.
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &pixels[(size_t(y) * kSize + size_t(x)) * 4];
            p[0] = 255;
            p[1] = light ? 0 : 60;
            p[2] = light ? 255 : 60;
            p[3] = 255;
        }
    _error = Texture2D::createWithPixels(kSize, kSize, std::move(pixels), "<error>");
    return _error;
}

}  // namespace engine
