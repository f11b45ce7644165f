// Finding the video node of a USB camera that the kernel's video interface
// (V4L2) drives, with libudev, and opening it.
#pragma once

#include <string>
#include <vector>

// A video4linux child of a USB device.
struct VideoNode {
    std::string path; // /dev/videoN
    unsigned int minor = 0;
    std::string driver; // the kernel driver bound to the USB interface above it
};

// The video nodes of every USB device with these ids, lowest minor first.
std::vector<VideoNode> cam_video_nodes_with_ids(unsigned short vendor, unsigned short product);

// The video nodes of the USB device with these bus and device numbers, lowest
// minor first.
std::vector<VideoNode> cam_video_nodes_at(int busNumber, int deviceNumber);

// The node a camera is read through: of the given nodes, the one with the
// lowest minor that opens and says it captures video.
struct VideoCaptureNode {
    enum class Outcome {
        NoCaptureNode, // no nodes, or none of those that opened captures video
        Opened,        // fd is open on node
        NoneOpened,    // not one node could be opened: node is the first, error its errno
    };
    Outcome outcome = Outcome::NoCaptureNode;
    int fd = -1;
    VideoNode node; // its driver is the one the node names when the interface has none
    int error = 0;
};

// Opens the capture node among nodes (in their order); the caller closes fd.
VideoCaptureNode cam_video_open_capture_node(const std::vector<VideoNode>& nodes);
