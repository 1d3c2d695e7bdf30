package org.cirrusstrike.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the APK's assets into a folder, because the engine reads its files from folders.
 * It copies on the first start and after every update of the app (a stamp file holds the
 * install time of the APK that was unpacked); any other start finds them in place.
 */
final class AssetUnpacker {
    private static final String STAMP = ".unpacked";
    private static final int BUFFER_SIZE = 64 * 1024;

    private AssetUnpacker() {}

    static void unpackIfStale(Context context, File folder) throws IOException {
        final String installed = installStamp(context);
        final File stamp = new File(folder, STAMP);
        if (stamp.isFile() && installed.equals(readStamp(stamp))) {
            return;
        }
        // An update may have dropped files: start from an empty folder, not over the old one.
        deleteTree(folder);
        copyTree(context.getAssets(), "", folder);
        // The stamp last: an unpacking cut short is started again on the next start.
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(installed.getBytes(StandardCharsets.UTF_8));
        }
    }

    private static String installStamp(Context context) throws IOException {
        try {
            return Long.toString(context.getPackageManager()
                                     .getPackageInfo(context.getPackageName(), 0)
                                     .lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            throw new IOException("the app cannot find its own package", e);
        }
    }

    private static String readStamp(File stamp) throws IOException {
        final ByteArrayOutputStream text = new ByteArrayOutputStream();
        try (InputStream in = new FileInputStream(stamp)) {
            copy(in, text);
        }
        return new String(text.toByteArray(), StandardCharsets.UTF_8);
    }

    // AssetManager.list names a folder's entries and gives nothing for a file.
    private static void copyTree(AssetManager assets, String path, File target)
        throws IOException {
        final String[] entries = assets.list(path);
        if (entries == null || entries.length == 0) {
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) {
            throw new IOException("cannot make " + target);
        }
        for (String entry : entries) {
            copyTree(assets, path.isEmpty() ? entry : path + "/" + entry, new File(target, entry));
        }
    }

    private static void copyFile(AssetManager assets, String path, File target)
        throws IOException {
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            copy(in, out);
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        final byte[] buffer = new byte[BUFFER_SIZE];
        for (int read; (read = in.read(buffer)) > 0;) {
            out.write(buffer, 0, read);
        }
    }

    private static void deleteTree(File file) throws IOException {
        final File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        if (file.exists() && !file.delete()) {
            throw new IOException("cannot delete " + file);
        }
    }
}
