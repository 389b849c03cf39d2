#pragma once

#include "platform/media/MediaStatus.h"

// Encodes a sine tone as OGG Vorbis, so the decoder tests need no stored audio file.
platform::media::Bytes EncodeVorbisTone(int channels, int rate, double seconds);
