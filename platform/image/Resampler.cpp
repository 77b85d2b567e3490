#include "platform/image/Resampler.h"

#include "platform/image/ImageError.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace image {

namespace {

// For every target pixel along one axis: the source pixels it draws from and their weights.
class AxisWeights {
public:
    AxisWeights(int sourceLength, int targetLength)
    {
        first_.reserve(targetLength);
        count_.reserve(targetLength);
        start_.reserve(targetLength);
        if (sourceLength > targetLength)
            buildAreaAverage(sourceLength, targetLength);
        else
            buildLinear(sourceLength, targetLength);
    }

    int first(int target) const { return first_[target]; }
    int count(int target) const { return count_[target]; }
    const float *weights(int target) const { return weights_.data() + start_[target]; }

private:
    void add(int first, std::initializer_list<float> weights)
    {
        first_.push_back(first);
        count_.push_back(int(weights.size()));
        start_.push_back(int(weights_.size()));
        weights_.insert(weights_.end(), weights);
    }

    void buildAreaAverage(int sourceLength, int targetLength)
    {
        const double span = double(sourceLength) / targetLength;
        for (int t = 0; t < targetLength; ++t) {
            const double from = t * span;
            const double to = std::min((t + 1) * span, double(sourceLength));
            const int first = int(from);
            const int last = std::min(int(std::ceil(to)) - 1, sourceLength - 1);
            first_.push_back(first);
            count_.push_back(last - first + 1);
            start_.push_back(int(weights_.size()));
            for (int s = first; s <= last; ++s) {
                const double covered = std::min(to, s + 1.0) - std::max(from, double(s));
                weights_.push_back(float(covered / span));
            }
        }
    }

    void buildLinear(int sourceLength, int targetLength)
    {
        const double step = double(sourceLength) / targetLength;
        for (int t = 0; t < targetLength; ++t) {
            const double centre = std::clamp((t + 0.5) * step - 0.5, 0.0, double(sourceLength - 1));
            const int left = int(centre);
            const float right = float(centre - left);
            if (left + 1 < sourceLength && right > 0)
                add(left, {1.0f - right, right});
            else
                add(left, {1.0f});
        }
    }

    std::vector<int> first_, count_, start_;
    std::vector<float> weights_;
};

constexpr int channels = 4; // the bytes of a Format_RGB32 pixel, whatever their order

} // namespace

QImage resampled(const QImage &source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        throw ImageError("Ein leeres Bild kann nicht skaliert werden.");
    const QImage input = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (input.size() == size)
        return input;

    const AxisWeights columns(input.width(), size.width());
    const AxisWeights rows(input.height(), size.height());

    // First across each source row that any target row needs, then down the columns.
    const int width = size.width();
    std::vector<float> across(std::size_t(input.height()) * width * channels);
    for (int y = 0; y < input.height(); ++y) {
        const uchar *line = input.constScanLine(y);
        float *out = across.data() + std::size_t(y) * width * channels;
        for (int x = 0; x < width; ++x) {
            const uchar *pixel = line + channels * columns.first(x);
            const float *weight = columns.weights(x);
            float sum[channels] = {};
            for (int k = 0; k < columns.count(x); ++k, pixel += channels)
                for (int c = 0; c < channels; ++c)
                    sum[c] += weight[k] * pixel[c];
            for (int c = 0; c < channels; ++c)
                out[x * channels + c] = sum[c];
        }
    }

    QImage result(size, QImage::Format_RGB32);
    if (result.isNull())
        throw ImageError("Für das skalierte Bild reicht der Arbeitsspeicher nicht.");
    std::vector<float> sum(std::size_t(width) * channels);
    for (int y = 0; y < size.height(); ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float *weight = rows.weights(y);
        for (int k = 0; k < rows.count(y); ++k) {
            const float *in = across.data() + std::size_t(rows.first(y) + k) * width * channels;
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += weight[k] * in[i];
        }
        uchar *out = result.scanLine(y);
        for (std::size_t i = 0; i < sum.size(); ++i)
            out[i] = uchar(std::clamp(std::lround(sum[i]), 0L, 255L));
        // Float rounding must not make an opaque pixel slightly transparent.
        QRgb *pixels = reinterpret_cast<QRgb *>(out);
        for (int x = 0; x < width; ++x)
            pixels[x] |= 0xff000000u;
    }
    return result;
}

} // namespace image
