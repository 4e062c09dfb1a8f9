// The pixels of a PNG file as Chromium writes a screenshot: 8 bits per
// channel, RGB or RGBA, not interlaced.

import {inflateSync} from 'node:zlib';

/** {width, height, channels, data} of the PNG in bytes (a Buffer). */
export function readPng(bytes) {
    let offset = 8;
    const idat = [];
    let header;
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                      interlace: body[12]};
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || ![2, 6].includes(header.colour) || header.interlace !== 0) {
        throw new Error('not an 8-bit RGB or RGBA PNG without interlacing');
    }
    const channels = header.colour === 6 ? 4 : 3;
    const stride = header.width * channels;
    const raw = inflateSync(Buffer.concat(idat));
    const data = new Uint8Array(header.height * stride);
    for (let row = 0; row < header.height; ++row) {
        const filter = raw[row * (stride + 1)];
        const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? data[row * stride + i - channels] : 0;
            const up = row > 0 ? data[(row - 1) * stride + i] : 0;
            const upLeft = row > 0 && i >= channels ? data[(row - 1) * stride + i - channels] : 0;
            let predicted = 0;
            if (filter === 1) {
                predicted = left;
            } else if (filter === 2) {
                predicted = up;
            } else if (filter === 3) {
                predicted = (left + up) >> 1;
            } else if (filter === 4) {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
            }
            data[row * stride + i] = (line[i] + predicted) & 0xff;
        }
    }
    return {width: header.width, height: header.height, channels, data};
}

/** How many pixels are within tolerance of the colour "rrggbb" in each channel. */
export function countColour(image, colour, tolerance = 24) {
    const target = [0, 2, 4].map((k) => parseInt(colour.slice(k, k + 2), 16));
    let count = 0;
    for (let at = 0; at < image.data.length; at += image.channels) {
        if (target.every((value, k) => Math.abs(image.data[at + k] - value) <= tolerance)) {
            ++count;
        }
    }
    return count;
}
