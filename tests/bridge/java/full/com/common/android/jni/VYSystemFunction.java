package com.common.android.jni;

import java.util.ArrayList;
import java.util.List;

/** Test stand-in for the host's bridge object: records every call. */
public class VYSystemFunction {
    public static final List<String> calls = new ArrayList<>();
    public static String sdCardPath = "";
    public static boolean network = false;
    public static boolean tablet = false;
    public static float density = 2.5f;
    /** What refreshDCIM answers: whether the gallery took the photo. */
    public static boolean galleryTakesPhotos = true;

    /**
     * The album: the folder of its files (null: the album is media store
     * rows), and the rows by name.
     */
    public static String albumFolderPath = null;
    public static final java.util.Map<String, byte[]> albumRows =
            java.util.Collections.synchronizedMap(new java.util.LinkedHashMap<String, byte[]>());

    // The album's rows are read from the game's worker threads.
    private static synchronized void record(String method, String args) {
        calls.add(method + "(" + args + ")");
    }

    public native void nativeInit();
    public native void nativeDestroy();

    public void sendMailByIntent(String a, String b) {
        record("sendMailByIntent", a + "|" + b);
    }
    public void popAlertDialog(String a) {
        record("popAlertDialog", a);
        if ("throw".equals(a)) throw new IllegalStateException("host failure");
    }
    public void makeToast(String a) {
        record("makeToast", a);
    }
    public void showMoreGame() {
        record("showMoreGame", "");
    }
    public void rating() {
        record("rating", "");
    }
    public void go2MarketDetail(String a) {
        record("go2MarketDetail", a);
    }
    public void contactUs() {
        record("contactUs", "");
    }
    public void sendEmailAndAssetPic(String a, String b, String c) {
        record("sendEmailAndAssetPic", a + "|" + b + "|" + c);
    }
    public void sendEmailAndFilePic(String a, String b, String c) {
        record("sendEmailAndFilePic", a + "|" + b + "|" + c);
    }
    public String getSdCardPath() {
        record("getSdCardPath", "");
        return sdCardPath;
    }
    public boolean checkNetworkAvailable() {
        record("checkNetworkAvailable", "");
        return network;
    }
    public boolean isTabletAvailable() {
        record("isTabletAvailable", "");
        return tablet;
    }
    public float densityScale() {
        record("densityScale", "");
        return density;
    }
    public void newsBlast() {
        record("newsBlast", "");
    }
    public void endSession() {
        record("endSession", "");
    }
    public boolean refreshDCIM(String a) {
        record("refreshDCIM", a);
        return galleryTakesPhotos;
    }
    public String albumFolder(String album) {
        record("albumFolder", album);
        return albumFolderPath;
    }
    public String[] albumPhotos(String album) {
        record("albumPhotos", album);
        return albumRows.keySet().toArray(new String[0]);
    }
    public byte[] albumPhoto(String album, String name) {
        record("albumPhoto", album + "|" + name + " on " + Thread.currentThread().getName());
        return albumRows.get(name);
    }
    public boolean deleteAlbumPhoto(String album, String name) {
        record("deleteAlbumPhoto", album + "|" + name);
        return albumRows.remove(name) != null || albumFolderPath != null;
    }
}
