/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in a string. Sound passes
 * through libvorbis analysis and bitrate management into packets, and libogg gathers the packets
 * into pages that are appended to the result. The three header packets go in first, then the audio
 * in chunks, then an end-of-stream mark that lets the last packets out. An empty string means the
 * encoder refused the settings.
 */
#include "tools/assetgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

namespace assetgen {
namespace {

// The page only points into memory owned by the stream, so header and body are copied out before
// the next libogg call.
void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
}

} // namespace

std::string OggWriter::encode(const std::vector<float>& samples, int channels, int rate,
                              float quality, int serial)
{
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out although the page is not full, so the audio begins on a
    // fresh page as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // Counts whole frames: 7 samples in 2 channels make 3 frames and the last sample is dropped.
    const long frames = long(samples.size()) / channels;
    const long chunk = 4096;
    long done = 0;
    bool eos = false;
    while (!eos) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass finds n = 0 and signals the
        // end.
        long n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[std::size_t((done + i) * channels + c)];
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        if (n <= 0 && !eos) {
            // Everything is flushed once the end-of-stream page has gone out.
            while (ogg_stream_flush(&stream, &page) != 0) {
                appendPage(out, page);
                if (ogg_page_eos(&page))
                    eos = true;
            }
            eos = true;
        }
    }

    // Block and analysis state refer to the info, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace assetgen
