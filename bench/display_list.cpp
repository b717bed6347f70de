#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Sprite.h"

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Matrix;
using platform::Sprite;

namespace {

constexpr int kLayers = 10;
constexpr int kPerLayer = 99;  // with the layers and the root: 1,001 nodes

double depthKey(const DisplayObject& d) {
    return d.y() * 800 + d.x() + d.alpha();
}

// What the renderer does before drawing, minus the drawing: every node's transform to the canvas.
double walk(const DisplayObject& node, const Matrix& parent) {
    Matrix m = parent.concat(node.matrix());
    double sum = m.tx + m.ty;
    if (const DisplayObjectContainer* c = node.asContainer()) {
        for (const auto& child : c->children()) {
            if (child->visible()) sum += walk(*child, m);
        }
    }
    return sum;
}

// Puts the children in depth order, as the board keeps its tile and entity layers.
void depthSort(DisplayObjectContainer& layer, std::vector<DisplayObject*>& scratch) {
    scratch.clear();
    for (const auto& child : layer.children())
        scratch.push_back(child.get());
    std::stable_sort(
        scratch.begin(), scratch.end(),
        [](const DisplayObject* a, const DisplayObject* b) { return depthKey(*a) < depthKey(*b); });
    for (int i = 0; i < static_cast<int>(scratch.size()); ++i)
        layer.setChildIndex(scratch[i], i);
}

void BM_WalkAndDepthSort1000Nodes(benchmark::State& state) {
    auto root = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> layers;
    std::vector<std::shared_ptr<Sprite>> nodes;
    for (int l = 0; l < kLayers; ++l) {
        auto layer = root->addChild(std::make_shared<Sprite>());
        layer->setX(l * 3.0);
        layers.push_back(layer);
        for (int i = 0; i < kPerLayer; ++i) {
            auto s = layer->addChild(std::make_shared<Sprite>());
            // Added in reverse depth order, so the first sort has everything to do.
            s->setX(double((kPerLayer - i) % 10) * 90);
            s->setY(double((kPerLayer - i) / 10) * 90);
            s->setRotation(i % 3 == 0 ? 10.0 : 0.0);
            nodes.push_back(s);
        }
    }
    std::vector<DisplayObject*> scratch;
    scratch.reserve(kPerLayer);
    int frame = 0;
    for (auto _ : state) {
        // A tenth of the nodes move each frame, as walking entities and particles do.
        for (size_t i = frame % 10; i < nodes.size(); i += 10) {
            nodes[i]->setY(nodes[i]->y() + ((frame & 1) != 0 ? 7.0 : -7.0));
        }
        for (auto& layer : layers)
            depthSort(*layer, scratch);
        benchmark::DoNotOptimize(walk(*root, Matrix{}));
        ++frame;
    }
}
BENCHMARK(BM_WalkAndDepthSort1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
