// Mutated report files: every outcome must be a result or a PacketError, never a crash, a hang, another
// exception or a read past the buffer (run this also in the AddressSanitizer build).

#include "platform/packet/DataPacketReader.h"
#include "platform/packet/ReportExchange.h"

#include "tests/platform/packet/PacketTestSupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace packet;

namespace {

class Mutator {
public:
    explicit Mutator(quint32 seed) : random_(seed) {}

    QByteArray mutate(QByteArray bytes)
    {
        const int steps = 1 + int(pick(3));
        for (int i = 0; i < steps && !bytes.isEmpty(); ++i) {
            const qsizetype at = qsizetype(pick(quint32(bytes.size())));
            switch (pick(6)) {
            case 0: // one random byte
                bytes[at] = char(pick(256));
                break;
            case 1: // a length or count that lies: all ones or a large value
                bytes.replace(at, 4, pick(2) ? QByteArray(4, '\xFF') : QByteArray("\xF0\xFF\xFF\x7F", 4));
                break;
            case 2: // cut short
                bytes.truncate(at);
                break;
            case 3: // bytes inserted
                bytes.insert(at, QByteArray(1 + qsizetype(pick(8)), char(pick(256))));
                break;
            case 4: // bytes removed
                bytes.remove(at, 1 + qsizetype(pick(8)));
                break;
            default: // one bit flipped
                bytes[at] = char(bytes[at] ^ (1 << pick(8)));
                break;
            }
        }
        return bytes;
    }

private:
    quint32 pick(quint32 below) { return std::uniform_int_distribution<quint32>(0, below - 1)(random_); }

    std::mt19937 random_;
};

} // namespace

TEST(PacketRobustness, MutatedReportFilesEndInAResultOrAPacketError)
{
    const QByteArray original = packettest::handBuiltReportFile();
    Mutator mutator(20240611);
    int refused = 0;
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray input = mutator.mutate(original);
        try {
            const ReportExchangeRecord record = readReportExchange(input);
            ++read;
            // Whatever was read can be written again and reads back the same (null flags as 0), or is
            // refused as too long.
            ReportExchangeRecord exported = record;
            for (auto &flag : exported.flags)
                flag = flag.value_or(0);
            try {
                ASSERT_EQ(readReportExchange(writeReportExchange(record)), exported) << "input " << i;
            } catch (const PacketError &) {
            }
        } catch (const PacketError &) {
            ++refused;
        } catch (const std::exception &e) {
            FAIL() << "input " << i << " raised " << e.what();
        }
    }
    // Both outcomes occur, so the mutations reach past the header checks.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(read, 1000);
}

TEST(PacketRobustness, RandomBytesBehindAValidHeaderAreRefusedOrRead)
{
    std::mt19937 random(7);
    const QByteArray header = packettest::handBuiltReportFile().left(24);
    for (int i = 0; i < 5000; ++i) {
        QByteArray input = header;
        const int length = std::uniform_int_distribution<int>(0, 600)(random);
        for (int k = 0; k < length; ++k)
            input.append(char(random()));
        try {
            readDataPacket(input);
        } catch (const PacketError &) {
        }
    }
}
