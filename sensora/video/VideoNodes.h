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
    // The USB device.
    long vendor = -1;
    long product = -1;
    long busNumber = -1;
    long deviceNumber = -1;
};

// Every video node of a USB device, lowest minor first.
std::vector<VideoNode> cam_video_nodes();

// Of these nodes, those of USB devices with these ids.
std::vector<VideoNode> cam_video_nodes_with_ids(const std::vector<VideoNode>& nodes, unsigned short vendor,
                                                unsigned short product);

// Of these nodes, those of the USB device with these bus and device numbers.
std::vector<VideoNode> cam_video_nodes_at(const std::vector<VideoNode>& nodes, long busNumber, long deviceNumber);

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
